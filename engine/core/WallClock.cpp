#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

namespace engine {
namespace {

// Days from civil date (proleptic Gregorian), after H. Hinnant's public algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, putting the leap day at the end. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080, and the result is 584388 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first to round down and keep
    // doe within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year, undoing the shift in DaysFromCivil.
    y = static_cast<int>(yy + (m <= 2));
}

std::mutex g_clockMutex;
std::shared_ptr<WallClock> g_clock;

}  // namespace

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t DateTime::ToSeconds() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::FromSeconds(int64_t seconds, int millisecond) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Borrows a day for times before 1970: -1 second becomes day -1 with 86399 seconds left, which
    // is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    t.millisecond = millisecond;
    return t;
}

int DateTime::DayOfYear() const { return static_cast<int>(DayNumber() - DaysFromCivil(year, 1, 1)) + 1; }

int DateTime::DayOfWeek() const {
    const int64_t z = DayNumber();
    // Day 0 was a Thursday, hence the 4. The second branch keeps the result in 0 to 6 for earlier
    // days: -5 gives 6, a Saturday.
    return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

std::string DateTime::ToText() const {
    // Milliseconds are left out, so reading the text back gives 0 for them.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateTime t;
    char sep = 0;
    int consumed = 0;
    const std::string s(text);
    // The %n is not counted in the return value, so success is 7; it records where the fraction
    // may start.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                    &t.second, &consumed) != 7)
        return std::nullopt;
    if (sep != 'T' && sep != ' ') return std::nullopt;
    // Optional fraction of a second; nothing else may follow.
    size_t pos = static_cast<size_t>(consumed);
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int ms = 0, digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Digits past the third are checked but dropped, and short fractions are padded below:
            // ".5" gives 500 and ".1234" gives 123.
            if (digits < 3) ms = ms * 10 + (s[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        while (digits < 3) {
            ms *= 10;
            ++digits;
        }
        t.millisecond = ms;
    }
    if (pos != s.size()) return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60)
        return std::nullopt;
    // Reject dates like 02-30 by a round trip through the day count.
    const DateTime check = FromSeconds(t.ToSeconds());
    if (check.day != t.day || check.month != t.month) return std::nullopt;
    return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double totalMs = static_cast<double>(ToSeconds()) * 1000.0 + millisecond + seconds * 1000.0;
    const double wholeMs = std::floor(totalMs + 1e-6);
    const auto ms = static_cast<int64_t>(wholeMs);
    int64_t secs = ms / 1000;
    int64_t rem = ms % 1000;
    // Same borrow as in FromSeconds: half a second before 1970 is -500 ms, which becomes second -1
    // and 500 ms.
    if (rem < 0) {
        rem += 1000;
        --secs;
    }
    return FromSeconds(secs, static_cast<int>(rem));
}

DateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
                    local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

const WallClock& WallClock::Current() {
    std::lock_guard lock(g_clockMutex);
    // Created on first use, and again after Install is given null, which brings back the system
    // clock.
    if (!g_clock) g_clock = std::make_shared<SystemClock>();
    return *g_clock;
}

bool WallClock::Installed() {
    std::lock_guard lock(g_clockMutex);
    return g_clock && !dynamic_cast<const SystemClock*>(g_clock.get());
}

void WallClock::Install(std::shared_ptr<WallClock> clock) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

DateTime ManualClock::SeededStart(uint64_t seed) {
    // splitmix64: neighbouring seeds land far apart.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    constexpr uint64_t kSpanMs = 12ull * 3600ull * 1000ull;
    const uint64_t offset = z % kSpanMs;
    const DateTime morning{2026, 1, 1, 8, 0, 0, 0};
    return DateTime::FromSeconds(morning.ToSeconds() + static_cast<int64_t>(offset / 1000),
                                 static_cast<int>(offset % 1000));
}

}  // namespace engine
