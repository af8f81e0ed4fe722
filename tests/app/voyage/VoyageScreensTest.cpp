// The windowed game under a display, on island 1: the level-complete prompt with the dashed guide
// line to the dock, the dock panel, and the boat at sea with the miner on board. Each frame is a
// real window frame, checked by its pixels. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "tests/app/ScreenImage.h"

#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"

namespace {

namespace fs = std::filesystem;

using Image = screens::ScreenImage;

// Share of the pixels in a rectangle (fractions of the frame, y from the top) that pass `test`.
template <class Test>
double Share(const Image& image, glm::vec4 rect, Test test) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(rect.y * image.height); y < static_cast<int>(rect.w * image.height); y += 2)
        for (int x = static_cast<int>(rect.x * image.width); x < static_cast<int>(rect.z * image.width); x += 2) {
            ++total;
            if (test(image.At(x, y))) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

float Luminance(const glm::vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
bool Dark(const glm::vec3& c) { return Luminance(c) < 0.3f; }
// The guide line's dashes: a warm yellow.
bool Dash(const glm::vec3& c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.95f && c.b < 0.45f; }
bool Sea(const glm::vec3& c) { return c.b > c.r + 0.25f && c.b > 0.5f; }

class VoyageScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        dir = fs::temp_directory_path() / ("deepisle-voyage-screens-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // DEEPISLE_KEEP_SHOTS=1 keeps the frames (and the runs' logs) to look at.
    void TearDown() override {
        if (!dir.empty() && !std::getenv("DEEPISLE_KEEP_SHOTS")) fs::remove_all(dir);
    }
    // A store for `name` holding a game record with money for the fare, and optionally a level
    // state in which every pump of island 1 is bought and dry.
    void Prepare(const std::string& name, bool islandDry) {
        std::string error;
        auto store = engine::PrefsStore::Open(dir / name, &error);
        ASSERT_TRUE(store) << error;
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        game::SaveData save;
        save.Currency().Money = 5000.0;
        save.Currency().Oil = {0.0, 0.0, 0.0};
        save.Currency().GemsIndex = {0, 0, 0, 0, 0, 0};
        game::SaveDataManager::SetNewGameData(save);
        if (islandDry) {
            game::LevelData state;
            for (int floor = 0; floor < 5; ++floor) {
                game::GroundShard g;
                g.Oils = {game::Oil{true, 0.0f}, game::Oil{true, 0.0f}};
                state.Grounds.push_back(g);
            }
            game::SaveDataManager::SetNewLevelData(state);
        }
        game::SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
    }
    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file) << text;
        return file;
    }
    // Runs the window build; true when it exited cleanly and wrote the image.
    bool Run(const std::string& args, const fs::path& shot, const std::string& data) {
        const std::string command = std::string(DEEPISLE_GAME) + " " + args +
                                    " --fps 60 --seed 4 --ads complete --data-dir " + (dir / data).string() +
                                    " --log-level error --screenshot " + shot.string() + " > " +
                                    (dir / (data + ".log")).string() + " 2>&1";
        return std::system(command.c_str()) == 0 && fs::exists(shot);
    }
    fs::path dir;
};

}  // namespace

TEST_F(VoyageScreensTest, ThePromptItsGuideLineTheDockPanelAndTheBoatAtSea) {
    // A dry island comes back with its prompt up; the miner stands at the spawn.
    Prepare("prompt", true);
    const fs::path prompt = dir / "prompt.png";
    ASSERT_TRUE(Run("--frames 200 --input-script " + Script("tap", "1.0 tap 0.5 0.5\n").string(), prompt, "prompt"));
    // Onto the dock: the pay panel (oil is left on this island, the fare is in hand).
    Prepare("dock", false);
    const std::string walk = "0.5 tap 0.5 0.5\n0.8 1 0\n6.6 0 0\n";
    const fs::path dock = dir / "dock.png";
    ASSERT_TRUE(Run("--frames 480 --input-script " + Script("walk", walk).string(), dock, "dock"));
    // Set sail (the button stands 240 reference pixels up, clear of the advert strip): the walk to the
    // boat, the seat, and the boat on its way out to sea.
    Prepare("sail", false);
    const fs::path sail = dir / "sail.png";
    ASSERT_TRUE(
        Run("--frames 860 --input-script " + Script("sail", walk + "7.6 tap 0.5 0.222\n").string(), sail, "sail"));

    const Image p = Image::Load(prompt), d = Image::Load(dock), s = Image::Load(sail);
    for (const Image* image : {&p, &d, &s}) {
        ASSERT_NE(image->pixels, nullptr);
        EXPECT_EQ(image->width, 1280);
        EXPECT_EQ(image->height, 720);
    }
    // Where the panels and the banner sit (fractions of the frame, y from the top).
    // On a wide screen the banner stands under the counters, left of the miner.
    const glm::vec4 banner{0.03f, 0.39f, 0.45f, 0.54f}, sheet{0.27f, 0.61f, 0.36f, 0.88f};
    const glm::vec4 between{0.52f, 0.45f, 1.0f, 0.6f};  // the ground between the miner and the dock
    // The prompt: its banner, and the yellow dashes of the guide line toward the dock.
    EXPECT_GT(Share(p, banner, Dark), 0.5) << "the level-complete banner";
    EXPECT_LT(Share(d, banner, Dark), 0.2) << "no banner while oil is left";
    EXPECT_GT(Share(p, between, Dash), 0.01) << "the guide line to the dock";
    EXPECT_LT(Share(d, between, Dash), 0.002) << "no guide line before the oil is used up";
    // The dock panel low on the screen, under the miner on the dock.
    EXPECT_GT(Share(d, sheet, Dark), 0.6) << "the dock panel";
    EXPECT_LT(Share(p, sheet, Dark), 0.2);
    // At sea: the panel went with the passage, and water fills much of the frame round the boat.
    EXPECT_LT(Share(s, sheet, Dark), 0.2) << "the panel went with the passage";
    EXPECT_GT(Share(s, {0.0f, 0.0f, 1.0f, 1.0f}, Sea), 0.3) << "the boat is out at sea";
    EXPECT_GT(Share(s, {0.0f, 0.0f, 1.0f, 1.0f}, Sea), 2.0 * Share(d, {0.0f, 0.0f, 1.0f, 1.0f}, Sea));
}
