#include "game/net/IdentityVerify.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "engine/locale/Localization.h"
#include "engine/web/Reachability.h"
#include "engine/web/UrlCodec.h"
#include "game/net/NetworkManage.h"
#include "game/net/ServicesSettings.h"
#include "game/net/UserInfoUI.h"

namespace game {
namespace {

constexpr const char* kRegions =
    "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr char kCheck[11] = {'1', '0', 'x', '9', '8', '7', '6', '5', '4', '3', '2'};

bool ParseInt64(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    const auto* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "12a" fails, and so does a value too large for 64 bits.
    return r.ec == std::errc() && r.ptr == end;
}

bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

int DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year through the 400 rule, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool ValidDate(int year, int month, int day) {
    // The month is tested before DaysInMonth runs, which keeps its table index within 0 to 11.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

struct Ymd {
    int y, m, d;
};

std::optional<Ymd> ReadYmd(std::string_view digits, bool twoDigitYear) {
    if (!AllDigits(digits)) return std::nullopt;
    const size_t yLen = twoDigitYear ? 2 : 4;
    // Checked before num reads by position, so no index can pass the end.
    if (digits.size() != yLen + 4) return std::nullopt;
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (digits[i] - '0');
        return v;
    };
    // Fifteen-character numbers were issued to holders born in the 1900s.
    Ymd r{num(0, yLen) + (twoDigitYear ? 1900 : 0), num(yLen, 2), num(yLen + 2, 2)};
    if (!ValidDate(r.y, r.m, r.d)) return std::nullopt;
    return r;
}

}  // namespace

std::string IdentityVerify::Masked(const std::string& num) {
    // Three leading and two trailing characters would show a number this short in full, so all of
    // it is starred. An 18-character number keeps 5 characters and gets 13 stars.
    if (num.size() <= 5) return std::string(num.size(), '*');
    return num.substr(0, 3) + std::string(num.size() - 5, '*') + num.substr(num.size() - 2);
}

bool IdentityVerify::CheckChinaIDCardNumberFormat(const std::string& idCardNumber) {
    if (idCardNumber.size() != 18) return false;
    const std::string_view head(idCardNumber.data(), 17);
    int64_t value = 0;
    if (!AllDigits(head)) {
        // The one step that reads characters other than digits and X.
        engine::Log::Error("CheckChinaIDCardNumber 身份证校验失败  号码:" + Masked(idCardNumber) + "  not a number");
        return false;
    }
    // The limit is the smallest 17-digit value, so a number starting with 0 is refused.
    if (!ParseInt64(head, value) || value < 10000000000000000LL) return false;
    std::string zeroed = idCardNumber;
    // The first 17 characters are known to be digits, so only the last can be an X here. Eighteen
    // digits still fit in 64 bits.
    for (char& c : zeroed)
        if (c == 'x' || c == 'X') c = '0';
    if (!AllDigits(zeroed) || !ParseInt64(zeroed, value)) return false;
    if (std::string_view(kRegions).find(idCardNumber.substr(0, 2)) == std::string_view::npos) return false;
    if (!ReadYmd(std::string_view(idCardNumber).substr(6, 8), false)) return false;
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (idCardNumber[i] - '0') * kWeights[i];
    char last = idCardNumber[17];
    // The table holds a lower-case x, so both spellings of the last character compare alike.
    if (last == 'X') last = 'x';
    // The weighted sum's remainder picks the expected last character: 0 expects '1', 2 expects 'x'
    // and 10 expects '2'.
    return kCheck[sum % 11] == last;
}

std::optional<std::string> IdentityVerify::BirthDate(const std::string& num) {
    std::optional<Ymd> d;
    if (num.size() == 18) d = ReadYmd(std::string_view(num).substr(6, 8), false);
    // Six digits such as 900228 read as 1990-02-28, so the result has the same eight-digit form as
    // the other lengths.
    if (num.size() == 15) d = ReadYmd(std::string_view(num).substr(6, 6), true);
    if (num.size() == 8) d = ReadYmd(num, false);
    if (!d) return std::nullopt;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d->y, d->m, d->d);
    return std::string(buf);
}

bool IdentityVerify::IsUserAdult(const std::string& num) {
    if (num.empty()) return false;
    const auto birth = BirthDate(num);
    if (!birth) return false;
    // BirthDate has already validated these eight digits, so the second read cannot come back
    // empty.
    const Ymd b = *ReadYmd(*birth, false);
    const engine::DateTime now = engine::WallClock::LocalNow();
    const int years = now.year - b.y;
    if (years > 18) return true;
    // Someone born 20060815 is a minor on 14 August 2024 and an adult from the 15th. A birthday on
    // 29 February counts from 1 March in a common year.
    if (years == 18) return now.month > b.m || (now.month == b.m && now.day >= b.d);
    return false;
}

std::optional<IdentityVerify::VerifyInfoData> IdentityVerify::ParseAnswer(const std::string& text) {
    engine::json::Json j;
    if (text.empty() || !HttpTaskBask::ParseAnswer(text, j) || !j.is_object()) return std::nullopt;
    VerifyInfoData d;
    // A number the server writes bare (0000 as 0) still reads as text; an array or object is no text
    // at all and reads as empty, so it can never pass for the success code.
    auto read = [&](const char* key, std::string& out) {
        const auto it = j.find(key);
        if (it == j.end()) return false;
        if (it->is_string()) out = it->get<std::string>();
        else if (it->is_primitive()) out = it->dump();
        else out.clear();
        return true;
    };
    read("name", d.name);
    read("idNo", d.idNo);
    read("respMessage", d.respMessage);
    if (!read("respCode", d.respCode)) return std::nullopt;
    return d;
}

void IdentityVerify::Idenauthen(const std::string& id, const std::string& name, std::function<void()> onFinish,
                                std::function<void(const std::string&)> onDefeated) {
    if (!engine::Reachability::IsReachable()) {
        if (onDefeated) onDefeated(engine::Localization::Text(UserInfoUI::kNoNetworkTerm));
        return;
    }
    const ServicesSettings& settings = ServicesSettings::Current();
    auto task = std::make_shared<HttpTask>();
    task->type = NetworkTaskType::post;
    task->url = settings.identityHost + "/idenAuthentication";
    task->timeout = NetworkManage::timeout;
    task->rawBody = engine::UrlCodec::EncodeForm({{"idNo", id}, {"name", name}});
    task->contentType = "application/x-www-form-urlencoded; charset=UTF-8";
    task->headers = {{"Authorization", "APPCODE " + settings.appCode}};
    // The body carries the number and the name, and the answer echoes both.
    task->quiet = true;
    // An error answer's body is read the same way as a success's.
    auto answer = [onFinish, onDefeated](HttpTaskBask& t) {
        const auto data = ParseAnswer(t.data());
        if (!data) {
            if (onDefeated) onDefeated(engine::Localization::Text(UserInfoUI::kNoResponseTerm));
        } else if (data->respCode == "0000") {
            if (onFinish) onFinish();
        } else if (onDefeated) {
            onDefeated(data->respMessage);
        }
    };
    task->OnFinish = answer;
    task->OnDefeated = answer;
    engine::Log::Info("Post：" + task->url);
    NetworkManage::Instance()->Send(task);
}

}  // namespace game
