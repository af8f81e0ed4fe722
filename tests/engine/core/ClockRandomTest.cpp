/*
 * Checks date text and calendar arithmetic, a clock moved by hand, and the seeded random
 * generator. Two generators with the same seed are drawn in lockstep to show that their streams
 * match, next to a third with another seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

using namespace engine;

TEST(WallClockTest, TextFormReadsBackToTheSameSecond) {
    const DateTime cases[] = {{2026, 12, 23, 4, 40, 41, 999}, {2000, 2, 29, 23, 59, 59, 0}, {1999, 1, 1, 0, 0, 0, 5}};
    for (const DateTime& t : cases) {
        const auto back = DateTime::Parse(t.ToText());
        ASSERT_TRUE(back.has_value()) << t.ToText();
        // Compared in whole seconds because the text form drops the milliseconds.
        EXPECT_EQ(back->ToSeconds(), t.ToSeconds());
    }
    EXPECT_EQ((DateTime{2026, 12, 23, 4, 40, 41, 0}).ToText(), "2026-12-23T04:40:41");
    const char* bad[] = {"", "yesterday", "2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-01-01T00:00:00Z junk"};
    for (const char* b : bad) EXPECT_FALSE(DateTime::Parse(b).has_value()) << b;
    // The digits are a decimal fraction, so .25 means 250 ms, and a space may replace the T.
    EXPECT_EQ(DateTime::Parse("2026-01-01 10:00:00.25")->millisecond, 250);
}

TEST(WallClockTest, ManualClockAdvancesAcrossMidnightAndDayNumbers) {
    ManualClock clock(DateTime{2026, 12, 31, 23, 59, 59, 500});
    // 59.5 s plus 0.75 s is 60.25 s, which rolls over into the new year and leaves 250 ms.
    clock.Advance(0.75);
    const DateTime t = clock.Now();
    EXPECT_EQ(t.ToText(), "2027-01-01T00:00:00");
    EXPECT_EQ(t.millisecond, 250);
    EXPECT_EQ(t.DayOfYear(), 1);
    const DateTime d1{2026, 12, 31, 0, 0, 0, 0};
    EXPECT_EQ(t.DayNumber() - d1.DayNumber(), 1);
    EXPECT_EQ((DateTime{1970, 1, 1}).DayOfWeek(), 4);  // a Thursday
}

TEST(RandomTest, SeededStreamsRepeatAndStayInRange) {
    Rng a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10) << "the top is exclusive";
        differs |= x != c.Range(0, 10);
        const float f = a.Range(-2.0f, 3.0f);
        // The result is dropped; the draw keeps b in step with a.
        b.Range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        const glm::vec3 p = a.InsideUnitSphere();
        b.InsideUnitSphere();
        EXPECT_LE(glm::dot(p, p), 1.0f);
    }
    EXPECT_TRUE(differs);
    // An empty or reversed range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 3), 5);
}
