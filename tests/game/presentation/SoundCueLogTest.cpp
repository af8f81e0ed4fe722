// The record of cues asked for: the recent ones in order, and counts that outlive the kept window.
#include <gtest/gtest.h>

#include "game/presentation/SoundCueLog.h"

TEST(SoundCueLog, KeepsTheRecentCuesInOrderAndCountsEveryOne) {
    // The log is static, so cues asked for by earlier tests would otherwise be counted here.
    game::SoundCueLog::Clear();
    // Three times the window, so a count taken from the kept cues alone would fall short.
    const int strikes = static_cast<int>(game::SoundCueLog::kKept) * 3;
    for (int i = 0; i < strikes; ++i) {
        game::SoundCueLog::Asked("OnHittingGround");
        if (i % 10 == 0) game::SoundCueLog::Asked("OnGettingGems");
    }
    game::SoundCueLog::Asked("LiftEnter");
    EXPECT_EQ(game::SoundCueLog::Count("OnHittingGround"), strikes) << "counted past the kept window";
    // The gem cue is asked at i = 0, 10, 20 and so on, which is strikes / 10 rounded up: 25
    // strikes would give 3.
    EXPECT_EQ(game::SoundCueLog::Count("OnGettingGems"), strikes / 10 + (strikes % 10 ? 1 : 0));
    EXPECT_EQ(game::SoundCueLog::Count("LiftExit"), 0);
    EXPECT_LE(game::SoundCueLog::Recent().size(), game::SoundCueLog::kKept);
    EXPECT_EQ(game::SoundCueLog::Recent().back(), "LiftEnter");
    game::SoundCueLog::Clear();
    EXPECT_EQ(game::SoundCueLog::Count("OnHittingGround"), 0);
    EXPECT_TRUE(game::SoundCueLog::Recent().empty());
}
