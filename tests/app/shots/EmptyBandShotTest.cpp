// The play screens framed for a phone held upright and for a wide window: no band of the screen
// left an empty flat fill. One row per screen and size, so each reports on its own. Skipped where
// no display can be opened.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/shots/PlayScreens.h"
#include "tests/app/shots/ShotFrames.h"

namespace {

struct BandCase {
    const shots::PlayScreen* screen;
    const char* size;
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.screen->name << " at " << c.size; }

std::vector<BandCase> AllBandCases() {
    std::vector<BandCase> cases;
    for (const char* size : {"720x1280", "1280x720"})
        for (const shots::PlayScreen& p : shots::kPlay) cases.push_back({&p, size});
    return cases;
}

std::string BandCaseName(const ::testing::TestParamInfo<BandCase>& info) {
    std::string name = std::string(info.param.screen->name) + "_" + info.param.size;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class EmptyBandShotTest : public ::testing::TestWithParam<BandCase> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }
    shots::ShotFrames frames{BandCaseName({GetParam(), 0})};
};

}  // namespace

// Nothing of a play screen is an empty flat band over more than 8% of its height: rock around the
// tunnels is drawn as rock, the surface's ground has its relief, paths and props, in either
// orientation.
TEST_P(EmptyBandShotTest, LeavesNoEmptyBand) {
    const BandCase& c = GetParam();
    const std::string tag = std::string(c.screen->name) + "-" + c.size;
    const shots::Run run = frames.Shot(tag, c.size, c.screen->frames, c.screen->input);
    ASSERT_TRUE(run.frame) << tag;
    const double band = shots::TallestFlatBand(run.frame);
    RecordProperty("band", std::to_string(band));
    std::printf("%s: tallest flat band %.1f%% of the height\n", tag.c_str(), band * 100.0);
    EXPECT_LE(band, 0.08) << tag;
}

INSTANTIATE_TEST_SUITE_P(PlayScreens, EmptyBandShotTest, ::testing::ValuesIn(AllBandCases()), BandCaseName);
