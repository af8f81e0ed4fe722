// The windowed game under a display: a frame on the surface and one underground, checked by
// their pixels. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/store/PrefsStore.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettingsData.h"

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Image Load(const fs::path& file) {
    Image image;
    int channels = 0;
    image.pixels.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 3));
    return image;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        dir = fs::temp_directory_path() / ("deepisle-screens-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Runs the window build; true when it exited cleanly and wrote the image.
    bool Run(const std::string& args, const fs::path& shot, const std::string& data) {
        const std::string command = std::string(DEEPISLE_GAME) + " " + args + " --data-dir " + (dir / data).string() +
                                    " --log-level error --screenshot " + shot.string() + " > " +
                                    (dir / (data + ".log")).string() + " 2>&1";
        return std::system(command.c_str()) == 0 && fs::exists(shot);
    }
    fs::path dir;
};

// Share of pixels that look like lit ground: a ground material's colour, shaded.
double GroundShare(const Image& image) {
    const auto& materials = game::GameContent::Balance().groundShardLevel;
    int hits = 0, total = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const glm::vec3 c = image.At(x, y);
            ++total;
            for (const auto& m : materials) {
                const glm::vec3 base(m.color);
                const float k = glm::dot(c, base) / glm::dot(base, base);
                const glm::vec3 d = glm::abs(c - base * k);
                if (k >= 0.6f && k <= 1.15f && std::max({d.x, d.y, d.z}) < 0.05f) {
                    ++hits;
                    break;
                }
            }
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

// Mean colour of a rectangle.
glm::vec3 Mean(const Image& image, int x0, int y0, int x1, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += image.At(x, y);
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

float Spread(const Image& image) {
    glm::vec3 lo(1.0f), hi(0.0f);
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            lo = glm::min(lo, image.At(x, y));
            hi = glm::max(hi, image.At(x, y));
        }
    return glm::length(hi - lo);
}

}  // namespace

TEST_F(ScreenshotTest, SurfaceAndMineFramesShowTheIslandTheCountersAndTheGround) {
    game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    const fs::path surfaceShot = dir / "surface.png";
    ASSERT_TRUE(Run("--frames 300 --fps 120 --seed 3", surfaceShot, "surface"));
    const fs::path mineShot = dir / "mine.png";
    ASSERT_TRUE(Run("--frames 1300 --fps 120 --seed 3 --input-script " + std::string(DEEPISLE_SOURCE_DIR) +
                        "/tests/scenarios/scripts/dig_block.txt",
                    mineShot, "mine"));

    const Image surface = Load(surfaceShot);
    const Image mine = Load(mineShot);
    for (const Image* image : {&surface, &mine}) {
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->width, 1280);
        EXPECT_EQ(image->height, 720);
        EXPECT_GT(Spread(*image), 0.5f) << "not a blank frame";
        // The counters sit top left on their own panels: they differ from the scene just below.
        const glm::vec3 counters = Mean(*image, 20, 25, 170, 135);
        const glm::vec3 below = Mean(*image, 20, 200, 170, 310);
        EXPECT_GT(glm::length(counters - below), 0.08f);
    }
    const double mineGround = GroundShare(mine);
    const double surfaceGround = GroundShare(surface);
    EXPECT_GT(mineGround, 0.10) << "underground, the ground blocks fill much of the frame";
    EXPECT_GT(mineGround, 2.0 * surfaceGround);
}

// Digging in the window build: strikes play their cue, gems pop up "+1" beside the miner and hit
// dust bursts from the struck ground, all as the running game itself counts them in its report.
TEST_F(ScreenshotTest, StrikesPlayTheirCueGemsPopUpAndHitDustShows) {
    const fs::path shot = dir / "dig.png";
    ASSERT_TRUE(Run("--frames 700 --fps 60 --seed 3 --report --input-script " + std::string(DEEPISLE_SOURCE_DIR) +
                        "/tests/scenarios/scripts/dig_block.txt",
                    shot, "dig"));
    std::ifstream log(dir / "dig.log");
    nlohmann::json report;
    for (std::string line; std::getline(log, line);)
        if (!line.empty() && line.front() == '{') report = nlohmann::json::parse(line);
    ASSERT_TRUE(report.is_object()) << "the run printed its report";
    EXPECT_GT(report.value("shardsBroken", 0), 0);
    EXPECT_GT(report.value("hitCues", 0), 0) << "every strike asks for its cue";
    EXPECT_GT(report.value("soundsStarted", 0), report.value("hitCues", 0) / 2) << "and the cues are heard";
    EXPECT_GT(report.value("gemCues", 0), 0);
    EXPECT_GT(report.value("valuePopups", 0), 0) << "taken gems pop up";
    EXPECT_GT(report.value("hitParticles", 0), 0) << "struck ground throws dust";
    const Image image = Load(shot);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_GT(Spread(image), 0.5f);
}

// The testers' information overlay, opened by its corner gesture in the window build: a dark panel
// over the left of the screen with the channel's rows; the game still shows on the right.
TEST_F(ScreenshotTest, CornerGestureOpensTheInformationOverlay) {
    const fs::path shot = dir / "overlay.png";
    ASSERT_TRUE(Run("--frames 400 --fps 60 --seed 1 --report --input-script " + std::string(DEEPISLE_SOURCE_DIR) +
                        "/tests/debug/corner_gesture.txt",
                    shot, "overlay"));
    std::ifstream log(dir / "overlay.log");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"debugOverlay\":true"), std::string::npos);
    const Image image = Load(shot);
    ASSERT_NE(image.pixels, nullptr);
    const glm::vec3 panel = Mean(image, 600, 300, 880, 700);
    const glm::vec3 game = Mean(image, 920, 300, 1270, 700);
    EXPECT_LT(glm::length(panel), glm::length(game) * 0.6f) << "the overlay darkens its side";
}

// Once unlocked (kept in the game record), the debug menu's button opens the menu in the window build.
TEST_F(ScreenshotTest, AnUnlockedDebugMenuOpensFromItsButton) {
    const fs::path data = dir / "menu";
    {
        std::string error;
        auto store = engine::PrefsStore::Open(data, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->SetString("game", R"({"indexLevel":0,"isOpenDebug":true})"));
    }
    const fs::path tapScript = dir / "menu.txt";
    std::ofstream(tapScript) << "5.0 tap 0.5 0.5\n5.5 tap 0.969 0.76\n";
    const fs::path shot = dir / "menu.png";
    ASSERT_TRUE(Run("--frames 420 --fps 60 --seed 1 --input-script " + tapScript.string(), shot, "menu"));
    const Image image = Load(shot);
    ASSERT_NE(image.pixels, nullptr);
    // The menu's dark window stands over the bright island at the left, below the counters.
    const glm::vec3 menu = Mean(image, 30, 260, 200, 500);
    const glm::vec3 island = Mean(image, 700, 450, 900, 600);
    EXPECT_LT(glm::length(menu), glm::length(island) * 0.6f);
}
