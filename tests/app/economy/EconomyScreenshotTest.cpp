// The economy in the window build under a display: the tools panel open at the tool shop, a sale
// at the oil shop and a pump pumping into the balloon, checked by their pixels and by the run's own
// report of what it was showing. Skipped where no display opens.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "tests/app/ScreenImage.h"

namespace {

namespace fs = std::filesystem;

using Image = screens::ScreenImage;

class EconomyScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        dir = fs::temp_directory_path() / ("deepisle-economy-screens-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Plays headless from a fresh store for `frames` (fast); quitting saves. True when its report
    // says `key`.
    bool PlayHeadless(const std::string& name, const std::string& args, int frames, const std::string& key) {
        fs::remove_all(dir / name);
        const fs::path log = dir / (name + ".headless.log");
        const std::string command = std::string(DEEPISLE_GAME) + " --headless " + args + " --frames " +
                                    std::to_string(frames) + " --data-dir " + (dir / name).string() +
                                    " --log-level error --report > " + log.string() + " 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        return ReportOf(log).value(key, false);
    }
    // The window build goes on from the saved moment: the first of a few lengths whose last frame
    // shows `key` (the loading screen comes first) keeps its image and report.
    bool RunUntil(const std::string& name, const std::string& args, const std::string& key) {
        const fs::path saved = dir / (name + "-saved");
        fs::remove_all(saved);
        fs::copy(dir / name, saved, fs::copy_options::recursive);
        for (int frames : {360, 480, 600, 720, 900, 1100}) {
            fs::remove_all(dir / name);
            fs::copy(saved, dir / name, fs::copy_options::recursive);
            if (!Run(name, args + " --frames " + std::to_string(frames))) return false;
            if (report.value(key, false)) return true;
        }
        return false;
    }
    static nlohmann::json ReportOf(const fs::path& log) {
        std::ifstream in(log);
        nlohmann::json found = nlohmann::json::object();
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"frames\"", 0) == 0) found = nlohmann::json::parse(line, nullptr, false);
        return found.is_object() ? found : nlohmann::json::object();
    }
    // Runs the window build to its last frame, keeps the image and the report.
    bool Run(const std::string& name, const std::string& args) {
        shot = dir / (name + ".png");
        const fs::path log = dir / (name + ".log");
        const std::string command = std::string(DEEPISLE_GAME) + " " + args + " --fps 120 --data-dir " +
                                    (dir / name).string() + " --log-level error --report --screenshot " +
                                    shot.string() + " > " + log.string() + " 2>&1";
        if (std::system(command.c_str()) != 0 || !fs::exists(shot)) return false;
        report = ReportOf(log);
        image = Image::Load(shot);
        return image.pixels && !report.empty();
    }
    float Spread() const {
        glm::vec3 lo(1.0f), hi(0.0f);
        for (int y = 0; y < image.height; y += 8)
            for (int x = 0; x < image.width; x += 8) {
                lo = glm::min(lo, image.At(x, y));
                hi = glm::max(hi, image.At(x, y));
            }
        return glm::length(hi - lo);
    }
    // Pixels of a rectangle within `tolerance` of a colour.
    int Count(int x0, int y0, int x1, int y1, const glm::vec3& colour, float tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += glm::length(image.At(x, y) - colour) < tolerance ? 1 : 0;
        return n;
    }
    void ExpectAFrame() const {
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
        EXPECT_GT(Spread(), 0.5f) << "not a blank frame";
    }

    fs::path dir, shot;
    Image image;
    nlohmann::json report;
};

}  // namespace

// Walked into the tool shop and quit there; started again the panel opens with its localized
// title and the pick and tank rows.
TEST_F(EconomyScreenshotTest, TheToolsPanelOpensAtTheToolShop) {
    ASSERT_TRUE(PlayHeadless("tools",
                             "--seed 11 --input-script " + std::string(DEEPISLE_SOURCE_DIR) +
                                 "/tests/scenarios/scripts/walk_to_tool_shop.txt",
                             480, "toolsPanelOpen"));
    ASSERT_TRUE(RunUntil("tools", "--seed 11", "toolsPanelOpen")) << report.dump();
    ExpectAFrame();
    // The panel's dark frame (the island around it shows through a little) covers a large part of
    // the frame, wherever the screen's scale puts it; its buy buttons are the game's button green.
    const int frame =
        Count(0, 0, 1280, 720, {0.10f, 0.12f, 0.18f}, 0.1f) + Count(0, 0, 1280, 720, {0.16f, 0.19f, 0.21f}, 0.06f);
    EXPECT_GT(frame, 40000);
    EXPECT_GT(Count(0, 0, 1280, 720, {0.25f, 0.70f, 0.30f}, 0.08f), 4000);
    // Its title is written in gold over the dark frame.
    EXPECT_GT(Count(0, 0, 1280, 720, {1.0f, 0.85f, 0.35f}, 0.12f), 60);
}

// The bot played headless up to the moment given, quitting saves; the window build goes on from there
// until its report shows the moment wanted over the island (not the loading screen). Headless runs
// repeat from their seed, so the saved moment is always the same.
struct EconomyMoment {
    const char* name;
    int headlessFrames;      // seed 11, the bot playing
    const char* windowArgs;  // how the window run goes on
    const char* key;         // the report's flag of the moment
    int gameType;            // 0 on the surface, 1 in the mine
};

class EconomyMomentScreenshotTest : public EconomyScreenshotTest, public ::testing::WithParamInterface<EconomyMoment> {
protected:
    // The island is drawn, not the loading screen: little of its pale sky fills the frame.
    bool IslandDrawn() const {
        const int sky = Count(0, 0, image.width, image.height, {0.55f, 0.80f, 0.97f}, 0.06f);
        return sky < image.width * image.height / 5;
    }
};

// Sale: the bot walks to the oil shop with 25 oil, 1.5 s away, and the oil goes over into the shop.
// Pumping: the miner stands at floor 4's right pump, its 50-odd units going into a nearly empty tank
// for longer than the loading screen stays up.
TEST_P(EconomyMomentScreenshotTest, TheMomentIsDrawnOverTheIsland) {
    const EconomyMoment& m = GetParam();
    PlayHeadless(m.name, "--bot --seed 11", m.headlessFrames, m.key);
    const fs::path saved = dir / (std::string(m.name) + "-saved");
    fs::copy(dir / m.name, saved, fs::copy_options::recursive);
    bool shown = false;
    for (int frames : {420, 560, 700, 840}) {
        fs::remove_all(dir / m.name);
        fs::copy(saved, dir / m.name, fs::copy_options::recursive);
        ASSERT_TRUE(Run(m.name, std::string(m.windowArgs) + " --frames " + std::to_string(frames)));
        if ((shown = report.value(m.key, false) && IslandDrawn())) break;
    }
    ASSERT_TRUE(shown) << report.dump();
    ExpectAFrame();
    EXPECT_EQ(report.value("gameType", -1), m.gameType);
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyMomentScreenshotTest,
                         ::testing::Values(EconomyMoment{"sale", 9350, "--bot --seed 12", "oilSelling", 0},
                                           EconomyMoment{"pumping", 34600, "--seed 12", "pumping", 1}),
                         [](const auto& info) { return std::string(info.param.name); });
