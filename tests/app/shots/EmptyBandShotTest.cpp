// The play screens framed for a phone held upright and for a wide window: no band of the screen
// left an empty flat fill. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/shots/PlayScreens.h"
#include "tests/app/shots/ShotFrames.h"

namespace {

class EmptyBandShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }
    shots::ShotFrames frames{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

}  // namespace

// Nothing of a play screen is an empty flat band over more than 8% of its height: rock around the
// tunnels is drawn as rock, the surface's ground has its paths and props, in either orientation.
TEST_F(EmptyBandShotTest, NoPlayScreenLeavesAnEmptyBand) {
    for (const char* size : {"720x1280", "1280x720"})
        for (const shots::PlayScreen& p : shots::kPlay) {
            const std::string tag = std::string(p.name) + "-" + size;
            const shots::Run run = frames.Shot(tag, size, p.frames, p.input);
            ASSERT_TRUE(run.frame) << tag;
            EXPECT_LE(shots::TallestFlatBand(run.frame), 0.08) << tag;
        }
}
