// WallClock: the local date and time the game reads (play spans, placement seeds, day changes).
// Injectable: the window build reads the system clock, headless runs and tests a manual clock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    // Seconds since 1970-01-01 00:00:00 of this local calendar time (no zone applied).
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds, int millisecond = 0);
    // Days since 1970-01-01.
    int64_t DayNumber() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday
    // ISO 8601 local time, "2026-12-23T04:40:41": reads back to the same second.
    std::string ToText() const;
    static std::optional<DateTime> Parse(std::string_view text);
    DateTime AddSeconds(double seconds) const;
    bool operator==(const DateTime& o) const = default;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;

    // The process-wide clock (the system clock unless one was installed).
    static const WallClock& Current();
    static void Install(std::shared_ptr<WallClock> clock);
    // True while a clock other than the system's is installed (by a test or an embedder).
    static bool Installed();
    static DateTime LocalNow() { return Current().Now(); }
};

class SystemClock : public WallClock {
public:
    DateTime Now() const override;
};

// A clock that only moves when told; headless runs advance it with game frames.
class ManualClock : public WallClock {
public:
    explicit ManualClock(DateTime start = DateTime{2026, 1, 1, 12, 0, 0, 0}) : start_(start) {}
    // A start on 2026-01-01 between 08:00 and 20:00 to the millisecond, spread by the seed: runs
    // from one seed read the same times, runs from different seeds different ones (whatever
    // reads the millisecond as its choice, as chest spots do, then differs too).
    static DateTime SeededStart(uint64_t seed);
    DateTime Now() const override { return start_.AddSeconds(elapsed_); }
    void Advance(double seconds) { elapsed_ += seconds; }
    void Set(DateTime when) {
        start_ = when;
        elapsed_ = 0;
    }

private:
    DateTime start_;
    double elapsed_ = 0;
};

}  // namespace engine
