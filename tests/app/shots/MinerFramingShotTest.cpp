// The miner framed tall enough to read in the mine, on a phone held upright and on a wide window.
// Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/shots/PlayScreens.h"
#include "tests/app/shots/ShotFrames.h"

namespace {

class MinerFramingShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }
    shots::ShotFrames frames{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// The miner's tank, the orange balloon on his back, lit or in shade: a colour nothing else in the
// mine has. His body's strokes are a cool dark grey, apart from the mine's warm browns.
bool Balloon(const glm::vec3& c) { return c.r > 0.45f && c.g > 0.42f * c.r && c.g < 0.6f * c.r && c.b < 0.2f * c.r; }
bool Body(const glm::vec3& c) {
    const glm::vec3 d = glm::abs(c - glm::vec3(0.122f, 0.122f, 0.141f));
    return std::max({d.x, d.y, d.z}) < 0.03f;
}

// The miner's height as a share of the frame's height: his body's strokes above and below, beside
// his tank. Below the HUD; 0 where no tank shows.
double MinerHeight(const shots::Frame& frame) {
    const int top = frame.height / 5;
    std::vector<int> xs;
    for (int y = top; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2)
            if (Balloon(frame.At(x, y))) xs.push_back(x);
    if (xs.size() < 20) return 0.0;
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    const int cx = xs[xs.size() / 2], reach = frame.width / 16;
    int lo = frame.height, hi = -1;
    for (int y = top; y < frame.height; ++y)
        for (int x = std::max(0, cx - reach); x < std::min(frame.width, cx + reach); ++x)
            if (Body(frame.At(x, y))) {
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
    return hi < lo ? 0.0 : static_cast<double>(hi - lo + 1) / frame.height;
}

}  // namespace

// In the mine the miner stands at least 8% of the screen's height, in either orientation.
TEST_F(MinerFramingShotTest, TheMinerStandsTallEnoughInTheMine) {
    for (const char* size : {"720x1280", "1280x720"})
        for (const shots::PlayScreen& p : shots::kPlay) {
            if (!p.minerMeasured) continue;
            const std::string tag = std::string(p.name) + "-" + size;
            const shots::Run run = frames.Shot(tag, size, p.frames, p.input);
            ASSERT_TRUE(run.frame) << tag;
            const double height = MinerHeight(run.frame);
            EXPECT_GE(height, 0.08) << tag;
            EXPECT_LE(height, 0.4) << tag << ": not the miner measured";
        }
}
