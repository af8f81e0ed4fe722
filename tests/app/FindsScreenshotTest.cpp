// The finds in real window frames: a secret floor behind its glowing entrance. Skipped where no
// display can be opened.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/store/PrefsStore.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

// Share of sampled pixels within `tolerance` of `colour` (unlit glows keep their colour exactly).
double Share(const fs::path& file, const glm::vec3& colour, float tolerance, int* width = nullptr) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 3),
                                                           stbi_image_free);
    if (!pixels) return -1.0;
    if (width) *width = w;
    int hits = 0, total = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * w + x) * 3;
            const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.0f;
            ++total;
            if (glm::all(glm::lessThan(glm::abs(c - colour), glm::vec3(tolerance)))) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

TEST(FindsScreenshotTest, ASecretFloorShowsItsGlowingExitItsChestAndItsGround) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path dir = fs::temp_directory_path() / ("deepisle-finds-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "secret.png";
    // Through the entrance at floor 0's end, into the cave (the same walk as the scenario).
    const std::string command = std::string(DEEPISLE_GAME) + " --frames 2700 --fps 60 --seed 3 --input-script " +
                                DEEPISLE_SOURCE_DIR + "/tests/scenarios/scripts/secret_floor.txt --data-dir " +
                                (dir / "data").string() + " --log-level error --screenshot " + shot.string() + " > " +
                                (dir / "run.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int width = 0;
    // The cave's exit glows amber and its chest is wood brown; neither is anywhere on a mine floor.
    const double glow = Share(shot, {1.0f, 0.7f, 0.3f}, 0.08f, &width);
    const double wood = Share(shot, {0.55f, 0.34f, 0.16f}, 0.08f);
    EXPECT_EQ(width, 1280);
    EXPECT_GT(glow, 0.002) << "the exit's glowing frame";
    EXPECT_GT(wood, 0.001) << "the cave's chest";
    fs::remove_all(dir);
}

// The bot's own run in the window build, stopped at a moment of its finds; the run's report says
// what the frame should show.
struct Moment {
    fs::path shot;
    std::string report;
};

Moment BotMoment(const std::string& name, int frames) {
    const fs::path dir = fs::temp_directory_path() / ("deepisle-finds-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Moment m{dir / (name + ".png"), ""};
    const fs::path log = dir / "run.log";
    const std::string command = std::string(DEEPISLE_GAME) + " --bot --ads complete --seed 11 --fps 60 --frames " +
                                std::to_string(frames) + " --report --data-dir " + (dir / "data").string() +
                                " --log-level error --screenshot " + m.shot.string() + " > " + log.string() + " 2>&1";
    if (std::system(command.c_str()) != 0) return m;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') m.report = line;
    return m;
}

// The first chest the bot breaks into, a moment later: the chest stands open and its stone flies
// out towards the miner.
TEST(FindsScreenshotTest, AnOpenChestWithItsStoneFlyingOut) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const Moment m = BotMoment("chest", 2620);
    ASSERT_NE(m.report.find("\"chestsOpened\":1"), std::string::npos) << m.report;
    int width = 0;
    EXPECT_GT(Share(m.shot, {0.3f, 0.92f, 1.0f}, 0.1f, &width), 0.0005) << "the teleport stone in the air";
    EXPECT_GT(Share(m.shot, {0.55f, 0.34f, 0.16f}, 0.08f), 0.001) << "the open chest";
    EXPECT_EQ(width, 1280);
    fs::remove_all(m.shot.parent_path());
}

// A miner who holds two power charges (the store says so): the bot taps the power button, and the
// countdown runs beneath it.
TEST(FindsScreenshotTest, APowerBoosterCountsDownOnScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path dir = fs::temp_directory_path() / ("deepisle-finds-booster-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    const std::string first = std::string(DEEPISLE_GAME) +
                              " --headless --frames 200 --seed 11 --log-level error --data-dir " + data.string() +
                              " > " + (dir / "first.log").string() + " 2>&1";
    ASSERT_EQ(std::system(first.c_str()), 0);
    {
        std::string error;
        auto store = engine::PrefsStore::Open(data, &error);
        ASSERT_TRUE(store) << error;
        nlohmann::json game = nlohmann::json::parse(store->GetString("game", "{}"));
        game["currency"]["BoosterPower"] = 2;
        game["currency"]["OpenPower"] = true;
        ASSERT_TRUE(store->SetString("game", game.dump()));
    }
    const fs::path shot = dir / "booster.png";
    const fs::path log = dir / "run.log";
    const std::string command = std::string(DEEPISLE_GAME) +
                                " --bot --ads complete --seed 11 --fps 60 --frames 400 --report " +
                                "--log-level error --data-dir " + data.string() + " --screenshot " + shot.string() +
                                " > " + log.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(log);
    std::string report;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() == '{') report = line;
    ASSERT_NE(report.find("\"boostersRunning\":1"), std::string::npos) << report;
    EXPECT_GT(Share(shot, {0.9f, 0.35f, 0.2f}, 0.08f), 0.005) << "the power button";
    fs::remove_all(dir);
}

}  // namespace
