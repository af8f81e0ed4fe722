#include "game/analytics/TrackEventManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/store/Prefs.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/RevenueRequest.h"
#include "game/flow/StoreKeys.h"
#include "game/net/ServicesSettings.h"

namespace game {
namespace {

constexpr double kDaySeconds = 24.0 * 3600.0;

engine::DateTime Now() { return engine::WallClock::LocalNow(); }

double SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<double>(to.ToSeconds() - from.ToSeconds()) + (to.millisecond - from.millisecond) / 1000.0;
}

std::string DateText(const engine::DateTime& t) { return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day); }

// The extra %c catches trailing text: "2024-03-07" fills three fields and passes, while
// "2024-03-07x" fills four and is refused.
std::optional<engine::DateTime> ParseDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return engine::DateTime{y, m, d, 0, 0, 0, 0};
}

int32_t DayNumberText(const engine::DateTime& t) { return t.year * 10000 + t.month * 100 + t.day; }

// The key names both the attribution event and the preference that marks it as sent.
struct Milestone {
    const char* key;
    int seconds;
    const char* text;
};
constexpr Milestone kPlayMilestones[] = {
    {"play15min", TrackEventManager::Play15minMinToSeconds, "24小时内累计游玩时长达到15分钟"},
    {"play30min", TrackEventManager::Play30minMinToSeconds, "24小时内累计游玩时长达到30分钟"},
    {"play45min", TrackEventManager::Play45minMinToSeconds, "24小时内累计游玩时长达到45分钟"},
};

}  // namespace

void TrackEventManager::Awake() {
    const engine::DateTime now = Now();
    // On the first run this stores the first time, so the advert window opens at this launch and
    // not at the first advert shown.
    advData.emplace(now);
    // May send an event at once, so the sink has to be installed before Awake or that event is
    // dropped.
    NextDayCheck();
    playedTimeSeconds = engine::Prefs::GetInt(StoreKeys::PlayedTimeSeconds, 0);
    // Counting starts from this launch, so the time the game was closed is not added.
    lastRecordData = now;
    FristLoginTime = EnsureFirstLogin();
}

void TrackEventManager::Start() { FristLoginTime = EnsureFirstLogin(); }

engine::DateTime TrackEventManager::EnsureFirstLogin() {
    const std::string stored = engine::Prefs::GetString(StoreKeys::FirstLogin);
    if (!stored.empty()) {
        if (auto parsed = engine::DateTime::Parse(stored)) return *parsed;
        engine::Log::Warning("TrackEventManager: the first login \"{}\" does not read as a time; it starts again now",
                             engine::Log::Cut(stored));
    }
    const engine::DateTime now = Now();
    engine::Prefs::SetString(StoreKeys::FirstLogin, now.ToText());
    return now;
}

void TrackEventManager::NextDayCheck() {
    const std::string stored = engine::Prefs::GetString(StoreKeys::SecondDayUserLogin);
    const engine::DateTime today = Now();
    if (!stored.empty()) {
        if (auto last = ParseDate(stored)) {
            if (today.DayNumber() - last->DayNumber() != 1) return;
            AdjustWrapper::Track("second_stay");
        } else {
            engine::Log::Warning(
                "TrackEventManager: the last login day \"{}\" does not read as a date; it becomes today",
                engine::Log::Cut(stored));
        }
    }
    engine::Prefs::SetString(StoreKeys::SecondDayUserLogin, DateText(today));
}

void TrackEventManager::Update() {
    const engine::DateTime now = Now();
    if (SecondsBetween(FristLoginTime, now) >= kDaySeconds) return;
    const double elapsed = SecondsBetween(lastRecordData, now);
    if (elapsed < 5.0) return;
    playedTimeSeconds += elapsed;
    engine::Prefs::SetInt(StoreKeys::PlayedTimeSeconds, static_cast<int32_t>(playedTimeSeconds));
    lastRecordData = now;
    for (size_t i = 0; i < std::size(kPlayMilestones); ++i) {
        const Milestone& m = kPlayMilestones[i];
        // Sent once a run even when the store cannot keep that it was (a full disk): the next run
        // may send it again, but this one neither repeats it nor its failure every five seconds.
        if (milestoneSent_[i] || engine::Prefs::GetInt(m.key, 0) == 1 || playedTimeSeconds <= m.seconds) continue;
        milestoneSent_[i] = true;
        AdjustWrapper::Track(m.key);
        engine::Log::Info(m.text);
        if (!engine::Prefs::SetInt(m.key, 1))
            engine::Log::Warning("TrackEventManager: cannot store that {} was sent; it is not sent again in this run",
                                 m.key);
    }
}

bool TrackEventManager::WithinFirstAdvertDay() const {
    const double since = SecondsBetween(advData->FirstTime(), Now());
    engine::Log::Info("TrackEventManager{}", since);
    return since < kDaySeconds;
}

void TrackEventManager::ShowRV() {
    const int32_t count = advData->RvNum() + 1;
    advData->SetRvNum(count);
    if (WithinFirstAdvertDay()) {
        engine::Log::Info("TrackEventManagertt RvNum {}", count);
        switch (count) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
            case 8:
            case 10: AdjustWrapper::Track(fmt::format("rv{}", count)); break;
            default: break;
        }
        CombinedCheck();
    }
    StartRevenueCheck();
}

void TrackEventManager::ShowIV() {
    const int32_t count = advData->IvNum() + 1;
    advData->SetIvNum(count);
    if (WithinFirstAdvertDay()) {
        engine::Log::Info("TrackEventManagertt IVNum: {}", count);
        if (count == 3 || count == 5 || count == 7 || count == 10) AdjustWrapper::Track(fmt::format("iv{}", count));
        CombinedCheck();
    }
    StartRevenueCheck();
}

void TrackEventManager::ShowNv() {
    const int32_t count = advData->NvNum() + 1;
    advData->SetNvNum(count);
    if (!WithinFirstAdvertDay()) return;
    engine::Log::Info("TrackEventManagertt NVNum: {}", count);
    if (count == 10 || count == 20 || count == 30) AdjustWrapper::Track(fmt::format("nv{}", count));
}

void TrackEventManager::CombinedCheck() {
    const int32_t sum = advData->IvNum() + advData->RvNum();
    engine::Log::Info("TrackEventManagertt IVNum+Rv: {}", sum);
    // Native adverts are not counted. Four interstitials and three rewarded videos give
    // "iv_add_rv7"; each show raises the sum by one, so the next one gives 8.
    if (sum >= 7 && sum <= 10) AdjustWrapper::Track(fmt::format("iv_add_rv{}", sum));
}

void TrackEventManager::StartRevenueCheck() {
    engine::Log::Info("开始获取ecpm");
    const int32_t iv = advData->IvNum(), rv = advData->RvNum();
    engine::Log::Info("advData.IvNum:{}\nadvData.RvNum:{}\n插屏和激励视频次数为：{}", iv, rv, iv + rv);
    if (iv + rv != ECPM_ADV_COUNT || SecondsBetween(FristLoginTime, Now()) >= kDaySeconds) return;
    engine::Log::Info("TrackEventManager: the eighth advert of the first day");
    if (ServicesSettings::Current().reportHost.empty()) {
        // A request to no host would only fail; the day's one chance is not spent on it.
        engine::Log::Warning("TrackEventManager: no reporting host is set; the eCPM is not asked for");
        return;
    }
    isWebResult = false;
    engine::Ref<TrackEventManager> self(this);
    RevenueRequest::Send([self](std::optional<float> answer) {
        if (!self) return;
        // A failed request or an error page ends the wait too, and earns no tier.
        self->isWebResult = true;
        if (!answer) return;
        self->ecpm = *answer;
        for (const auto& tier : RevenueRequest::Tiers(self->ecpm)) {
            engine::Log::Info(RevenueRequest::TierLine(tier));
            AdjustWrapper::Track(tier);
        }
    });
}

void TrackEventManager::OnCompleteLevel(int currentLevel) {
    AdjustWrapper::Track("level_complete");
    // Level 5 sends two events, "level_complete" and "level5_complete".
    if (currentLevel == 5 || currentLevel == 8 || currentLevel == 11)
        AdjustWrapper::Track(fmt::format("level{}_complete", currentLevel));
}

// Asking uses up the answer: the first call of a day stores it and returns true, later ones return
// false. Dates compare as numbers, 20231231 < 20240101, so a clock set back does not count as a
// new day.
bool TrackEventManager::isNewDay() {
    const int32_t today = DayNumberText(Now());
    if (engine::Prefs::GetInt(StoreKeys::SaveDay, 0) < today) {
        engine::Prefs::SetInt(StoreKeys::SaveDay, today);
        return true;
    }
    return false;
}

// The first call settles the matter for good: the key is marked even when the condition is false,
// and the event can then no longer be sent. Callers must therefore choose the moment of that first
// call with care.
void TrackEventManager::OnceOnly(const char* key, bool condition, const char* event) {
    if (engine::Prefs::GetString(key, "false") == "true") return;
    engine::Prefs::SetString(key, "true");
    if (condition) AdjustWrapper::Track(event);
}

namespace {
// Counts calendar days, not 24-hour spans: a first time of 23:50 and a call at 00:10 that night
// give 1.
int64_t DaysSinceFirstTime(const AdvData& data) { return Now().DayNumber() - data.FirstTime().DayNumber(); }
}  // namespace

void TrackEventManager::Detection_Install_18() {
    OnceOnly(StoreKeys::IsInstall18, DaysSinceFirstTime(*advData) == 0, "install_18");
}
void TrackEventManager::Detection_install_18_popup() {
    OnceOnly(StoreKeys::IsInstall18Popup, DaysSinceFirstTime(*advData) == 0, "install_18_popup");
}
void TrackEventManager::Detection_Second_stay_18() {
    OnceOnly(StoreKeys::IsSendSecondStay18, DaysSinceFirstTime(*advData) == 1, "second_stay_18");
}
void TrackEventManager::Detection_Second_stay_18_popup() {
    OnceOnly(StoreKeys::IsSecondStay18Popup, DaysSinceFirstTime(*advData) == 1, "second_stay_18_popup");
}
void TrackEventManager::Detection_opentimes_18() { AdjustWrapper::Track("opentimes_18"); }
void TrackEventManager::Detection_playtime_18(const std::string& timeSpan) {
    // The time text travels as a custom variable under the event's own name.
    AdjustWrapper::Track("playtime_18", {{"playtime_18", timeSpan}});
}

}  // namespace game
