/*
 * Tests frame pacing without real waiting. A fake clock supplies both the time source and the
 * sleep function, so sleeping moves time forward by exactly the requested amount. Tests add work
 * to the clock, call EndFrame and check the returned frame time and the recorded sleeps.
 */
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FramePacer;

namespace {

// A manual clock: each frame's work advances it by hand, sleeping advances it by the amount asked.
struct FakeClock {
    // Starts away from zero, so code that assumed time begins at 0 would be noticed.
    double now = 100.0;
    std::vector<double> sleeps;
    // Both lambdas capture this, so the clock has to outlive the pacer and must not move.
    FramePacer Pacer(int fps) {
        return FramePacer(
            fps, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                now += s;
            });
    }
};

}  // namespace

TEST(AppFramePacer, SleepsOutTheRestOfEachFrame) {
    struct Case {
        int fps;
        double work;  // seconds of work per frame
        double expectedSleep;
        double expectedDelta;
    };
    const Case cases[] = {
        {50, 0.005, 0.015, 0.020},
        {60, 0.0, 1.0 / 60, 1.0 / 60},
        {30, 0.010, 1.0 / 30 - 0.010, 1.0 / 30},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        FramePacer pacer = clock.Pacer(c.fps);
        // The first call has no earlier frame to measure: it returns 0 and does not sleep, which
        // is why five later frames give five sleeps.
        EXPECT_EQ(pacer.EndFrame(), 0.0);
        for (int frame = 0; frame < 5; ++frame) {
            clock.now += c.work;
            // The returned time includes the sleep: at 50 fps, 0.005 + 0.015 = 0.020.
            EXPECT_NEAR(pacer.EndFrame(), c.expectedDelta, 1e-9) << c.fps;
        }
        ASSERT_EQ(clock.sleeps.size(), 5u);
        for (const double s : clock.sleeps) EXPECT_NEAR(s, c.expectedSleep, 1e-9) << c.fps;
    }
}

TEST(AppFramePacer, UnlimitedNeverSleeps) {
    for (const int fps : {-1, 0}) {
        FakeClock clock;
        FramePacer pacer = clock.Pacer(fps);
        pacer.EndFrame();
        clock.now += 0.001;
        EXPECT_NEAR(pacer.EndFrame(), 0.001, 1e-9);
        EXPECT_TRUE(clock.sleeps.empty());
    }
}

TEST(AppFramePacer, LongFrameDoesNotCauseACatchUpBurst) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(50);
    pacer.EndFrame();
    clock.now += 0.5;  // a hitch: loading, a breakpoint
    pacer.EndFrame();
    // The hitch spans 25 periods of 0.02 s. The missed deadlines are dropped, so the next frame
    // again sleeps 0.015 instead of rushing.
    EXPECT_TRUE(clock.sleeps.empty());
    clock.now += 0.005;
    EXPECT_NEAR(pacer.EndFrame(), 0.020, 1e-9);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 0.015, 1e-9);
}

TEST(AppFramePacer, ChangingTheRateRestartsTheSchedule) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer(-1);
    pacer.EndFrame();
    pacer.SetTargetFrameRate(10);
    clock.now += 0.01;
    pacer.EndFrame();  // sets the schedule
    clock.now += 0.01;
    // The new period is 0.1 s, so after 0.01 s of work the pacer sleeps 0.09.
    EXPECT_NEAR(pacer.EndFrame(), 0.1, 1e-9);
    EXPECT_EQ(pacer.TargetFrameRate(), 10);
}
