#include "game/net/AntiAddictionBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/web/UrlCodec.h"
#include "game/ads/DitchMsg.h"
#include "game/ads/HostAppInfo.h"
#include "game/analytics/TrackEventManager.h"
#include "game/net/AntiAddictionData.h"
#include "game/net/IdentityVerify.h"
#include "game/net/NetworkManage.h"
#include "game/net/ServerData.h"
#include "game/net/ServicesSettings.h"

namespace game {
namespace {

constexpr const char* kLog = "AntiAddictionBehaviour ";

}  // namespace

const char* AntiAddictionBehaviour::OutcomeName(Outcome o) {
    // With no default case, a compiler that checks enum switches can report an outcome added
    // without a name.
    switch (o) {
        case Outcome::None: return "none";
        case Outcome::AskingServer: return "asking";
        case Outcome::Form: return "form";
        case Outcome::Adult: return "adult";
        case Outcome::Holiday: return "holiday";
        case Outcome::Limited: return "limited";
        case Outcome::Free: return "free";
    }
    return "none";
}

void AntiAddictionBehaviour::Awake() {
    // Despite its name this is the start of the run: OnApplicationQuit subtracts it from the clock
    // to get the play span.
    nowTime = engine::WallClock::LocalNow();
    enableDetection = ServicesSettings::Current().enableDetection;
}

void AntiAddictionBehaviour::Start() {
    if (enableDetection) RunCheck();
}

UserInfoUI* AntiAddictionBehaviour::userInfo() {
    ComplianceScreen& screen = ComplianceScreen::Get();
    UserInfoUI* ui = screen.userInfo.Get();
    // Wired on first use; a handler already set is kept, so repeated calls do not replace it.
    if (ui && !ui->Age_appropriateBtnClickEvent) {
        engine::Ref<AgeAppropriateTips> tips = screen.ageTips;
        ui->Age_appropriateBtnClickEvent = [tips] {
            if (tips) tips->Open();
        };
    }
    return ui;
}

AntiAddictionHint* AntiAddictionBehaviour::hint() { return ComplianceScreen::Get().hint.Get(); }

std::string AntiAddictionBehaviour::SwitchAppValue() {
    const DitchMsg& channel = DitchMsg::Instance();
    std::string version = HostAppInfo::GetVersionName();
    if (version.empty()) version = ServicesSettings::AppVersion();
    // Only the dots go: manager "m", channel "c" and version "1.2.3" give "m_c_123".
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    return channel.DitchCfg().managerName + "_" + channel.GetPlatformCfg().switchChannel() + "_" + version;
}

std::string AntiAddictionBehaviour::SwitchUrl() {
    const std::string value = SwitchAppValue();
    engine::Log::Info("------:" + value);
    return ServicesSettings::Current().antiAddictionHost + "/switchs?app=" + engine::UrlCodec::Escape(value);
}

std::string AntiAddictionBehaviour::VacationUrl() {
    return ServicesSettings::Current().antiAddictionHost + "/vacation";
}

// The milliseconds of now are taken off separately from the seconds: at 20:15:30.500 the result is
// 2671 - 0.5 = 2670.5.
double AntiAddictionBehaviour::SecondsUntilLimit(const engine::DateTime& now) {
    engine::DateTime limit = now;
    limit.hour = 21;
    limit.minute = 0;
    limit.second = 1;
    limit.millisecond = 0;
    return static_cast<double>(limit.ToSeconds() - now.ToSeconds()) - now.millisecond / 1000.0;
}

void AntiAddictionBehaviour::RunCheck() {
    if (AntiAddictionData::IsAuthentication()) {
        AgeTest();
        return;
    }
    engine::Log::Info("开始实名认证");
    outcome_ = Outcome::AskingServer;
    engine::Ref<AntiAddictionBehaviour> self(this);
    SendSwitch([self](bool ok) {
        if (!self) return;
        if (!ok || ServerData::data().authentication) self->ShowForm();
        else self->outcome_ = Outcome::Free;  // no verification asked: no limit in this run
    });
}

// The switch record, stored as the server switches; `after` learns whether one arrived.
void AntiAddictionBehaviour::SendSwitch(std::function<void(bool ok)> after) {
    NetworkManage::Instance()->Get(
        [after](HttpTaskBask& task) {
            const auto record = UAServerData::FromAnswer(task.jsonData);
            if (!record) {
                engine::Log::Warning(std::string(kLog) + "the switch answer is no switch record");
                after(false);
                return;
            }
            engine::Log::Info(kLog + engine::Log::Cut(engine::json::Dump(record->ToJson())));
            ServerData::SetData(*record);
            after(true);
        },
        [after](HttpTaskBask&) { after(false); }, SwitchUrl());
}

void AntiAddictionBehaviour::ShowForm() {
    outcome_ = Outcome::Form;
    engine::Ref<AntiAddictionBehaviour> self(this);
    // AgeTest reads the identity from the preferences, so the form must have stored it before it
    // calls back.
    if (UserInfoUI* ui = userInfo())
        ui->Show([self] {
            if (self) self->AgeTest();
        });
}

void AntiAddictionBehaviour::AgeTest() {
    if (IdentityVerify::IsUserAdult(AntiAddictionData::UserIdentity())) {
        engine::Log::Info(std::string(kLog) + "已成年");
        outcome_ = Outcome::Adult;
        return;
    }
    engine::Log::Info(std::string(kLog) + "未成年");
    outcome_ = Outcome::AskingServer;
    engine::Ref<AntiAddictionBehaviour> self(this);
    NetworkManage::Instance()->Get(
        [self](HttpTaskBask& task) {
            if (self) self->OnVacation(task);
        },
        [self](HttpTaskBask&) {
            if (self) self->ShowNotice();
        },
        VacationUrl());
    TrackEventManager* track = TrackEventManager::Instance();
    track->Detection_Install_18();
    track->Detection_Second_stay_18();
    track->Detection_opentimes_18();
}

std::optional<bool> AntiAddictionBehaviour::ReadVacation(const engine::json::Json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const engine::json::Json* record = &answer;
    if (const auto code = answer.find("code"); code != answer.end()) {
        if (!code->is_number_integer() || code->get<long long>() != 0) return std::nullopt;
        const auto data = answer.find("data");
        if (data == answer.end() || !data->is_object()) return std::nullopt;
        record = &*data;
    }
    const auto flag = record->find("vacation");
    if (flag == record->end() || !flag->is_boolean()) return std::nullopt;
    return flag->get<bool>();
}

void AntiAddictionBehaviour::OnVacation(HttpTaskBask& task) {
    const std::optional<bool> answer = ReadVacation(task.jsonData);
    if (!answer) {
        // An error envelope or no record at all: the safe side, as for a failed request.
        engine::Log::Warning(std::string(kLog) + "the holiday answer is no holiday record");
        ShowNotice();
        return;
    }
    const bool vacation = *answer;
    const engine::DateTime now = engine::WallClock::LocalNow();
    if (vacation && now.hour == 20) {
        engine::Log::Info("可以正常游戏");
        outcome_ = Outcome::Holiday;
        StartCoroutine(NoticeLater(SecondsUntilLimit(now)), "NoticeLater");
        return;
    }
    LimitCheck();
}

engine::Routine AntiAddictionBehaviour::NoticeLater(double seconds) {
    // Real time, checked against the wall clock too, so a paused game does not stretch the hour.
    const double until = engine::Time::unscaledTime() + seconds;
    // Ends at whichever limit comes first. A start at 20:30:00 allows 1801 seconds; setting the
    // clock back cannot lengthen that, while setting it past 21:00:01 ends the wait at once.
    while (engine::Time::unscaledTime() < until && SecondsUntilLimit(engine::WallClock::LocalNow()) > 0)
        co_await engine::NextFrame{};
    LimitCheck();
}

void AntiAddictionBehaviour::LimitCheck() {
    engine::Ref<AntiAddictionBehaviour> self(this);
    SendSwitch([self](bool ok) {
        if (!self) return;
        if (!ok || ServerData::data().anti_addiction) self->ShowNotice();
        else self->outcome_ = Outcome::Free;
    });
}

void AntiAddictionBehaviour::ShowNotice() {
    outcome_ = Outcome::Limited;
    TrackEventManager* track = TrackEventManager::Instance();
    track->Detection_install_18_popup();
    track->Detection_Second_stay_18_popup();
    engine::Ref<AntiAddictionBehaviour> self(this);
    if (AntiAddictionHint* h = hint())
        h->Show([self] {
            if (self) self->QuitGame();
        });
}

void AntiAddictionBehaviour::OnApplicationQuit() {
    const std::string identity = AntiAddictionData::UserIdentity();
    if (identity.empty() || IdentityVerify::IsUserAdult(identity)) return;
    const double seconds = static_cast<double>(engine::WallClock::LocalNow().ToSeconds() - nowTime.ToSeconds());
    // Only an analytics object that already lives hears it: none is made on the way out.
    if (auto* track = gameObject().GetComponent<TrackEventManager>())
        track->Detection_playtime_18(PlaySpanText(seconds));
}

// "hh:mm:ss", with days in front once a run is that long.
std::string AntiAddictionBehaviour::PlaySpanText(double seconds) {
    const auto total = static_cast<long long>(std::max(0.0, seconds));
    const long long days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, sec = total % 60;
    char buf[48];
    if (days > 0) std::snprintf(buf, sizeof buf, "%lld.%02lld:%02lld:%02lld", days, h, m, sec);
    else std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, sec);
    return buf;
}

void AntiAddictionBehaviour::QuitGame() {
    engine::Log::Info(std::string(kLog) + "QuitGame");
    engine::Application::Quit();
}

}  // namespace game
