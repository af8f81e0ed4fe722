// The screens scripts/shots takes, run in the window build under a display and measured: every
// glyph drawn in both languages, modal panels over what was open below them, and the content
// error at the size asked for. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/PrefsStore.h"
#include "tests/app/shots/ShotFrames.h"

namespace {

namespace fs = std::filesystem;

class ScreensShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }
    // A save of island 1 with every pump bought and dry: its level-complete moment at the start.
    std::string DryIsland(const std::string& name) {
        const fs::path data = fs::path(frames.Folder()) / name;
        const shots::Run first = frames.Shot(name + "-first", "720x1280", 30, "", "en", "", data.string());
        EXPECT_EQ(first.exitCode, 0);
        std::string error;
        auto store = engine::PrefsStore::Open(data, &error);
        EXPECT_TRUE(store) << error;
        if (!store) return data.string();
        nlohmann::json level = nlohmann::json::parse(store->GetString("levelData", "{}"), nullptr, false);
        EXPECT_TRUE(level.is_object() && level.contains("Grounds"));
        for (auto& ground : level["Grounds"])
            for (auto& oil : ground["Oils"]) oil = {{"Open", true}, {"OilValue", 0.0}};
        EXPECT_TRUE(store->SetString("levelData", level.dump()));
        return data.string();
    }
    shots::ShotFrames frames{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// The buy buttons' green, lit (not under a modal's dim).
const glm::vec3 kButtonGreen{0.24f, 0.69f, 0.31f};
// The advert panel's window and its video's picture.
const glm::vec3 kAdvertWindow{0.118f, 0.133f, 0.173f};
const glm::vec3 kAdvertVideo{0.031f, 0.039f, 0.055f};
// The pause and settings cards' cream.
const glm::vec3 kCardCream{1.0f, 0.97f, 0.9f};

struct GlyphScreen {
    const char* name;
    const char* size;
    int frames;
    const char* input;
};

}  // namespace

// Each screen's texts, in Chinese and in English, are drawn from glyphs the UI font has: the game
// names every character it lacks in its log.
TEST_F(ScreensShotTest, EveryScreenDrawsEveryCharacterInBothLanguages) {
    const GlyphScreen screens[] = {
        {"start", "720x1280", 220, ""},
        {"settings", "720x1280", 360, "settings_zh"},
        {"tool_shop", "720x1280", 400, "tool_shop"},
        {"floor_stand", "720x1280", 450, "floor_stand"},
        {"idle_station", "720x1280", 420, "idle_station"},
        {"pump", "720x1280", 1140, "pump"},
        {"rewarded", "1280x720", 360, "rewarded"},
    };
    for (const GlyphScreen& s : screens)
        for (const char* lang : {"zh", "en"}) {
            const std::string tag = std::string(s.name) + "-" + lang;
            const shots::Run run = frames.Shot(tag, s.size, s.frames, s.input, lang);
            EXPECT_EQ(run.exitCode, 0) << tag;
            EXPECT_TRUE(run.frame) << tag;
            EXPECT_EQ(shots::MissingGlyphLines(run.log), 0) << tag << ": a character without a glyph";
        }
}

// The boosters' buttons, running and ready, in both languages: their labels and countdown.
TEST_F(ScreensShotTest, TheBoosterButtonsDrawEveryCharacter) {
    for (const char* lang : {"zh", "en"}) {
        const std::string tag = std::string("booster-") + lang;
        const fs::path data = fs::path(frames.Folder()) / tag;
        {
            std::string error;
            auto store = engine::PrefsStore::Open(data, &error);
            ASSERT_TRUE(store) << error;
            nlohmann::json game = nlohmann::json::parse(R"({"indexLevel":0})");
            game["currency"]["BoosterPower"] = 2;
            game["currency"]["OpenPower"] = true;
            game["currency"]["OpenSpeed"] = true;
            ASSERT_TRUE(store->SetString("game", game.dump()));
        }
        const shots::Run run = frames.Shot(tag, "720x1280", 400, "", lang, "--bot --ads complete", data.string());
        EXPECT_TRUE(run.frame) << tag;
        EXPECT_GT(shots::ShareNear(run.frame, {0.0f, 0.0f, 1.0f, 1.0f}, {0.9f, 0.35f, 0.2f}, 0.08f), 0.005)
            << tag << ": the power button";
        EXPECT_EQ(shots::MissingGlyphLines(run.log), 0) << tag;
    }
}

// A modal stands over the panel that was open below it and dims it: the rewarded video over the
// tool shop's panel, the pause menu over the pump's panel, in portrait and landscape: where the
// panel below showed its lit buy buttons, nothing shows lit any more.
namespace {
// A panel open, then a modal over it; the modal's own colours in the middle of the screen.
struct ModalOver {
    const char* below;
    const char* modal;
    int frames;  // the same for both runs: the modal's script goes on from the panel's
    glm::vec3 modalColour, modalOther;
    double modalShare;
};
constexpr glm::vec3 kNone{-1.0f};
}  // namespace

TEST_F(ScreensShotTest, AModalPanelStandsOverThePanelOpenBelowIt) {
    const ModalOver pairs[] = {
        {"tool_shop", "rewarded", 360, kAdvertWindow, kAdvertVideo, 0.5},
        {"pump", "pump_pause", 1140, kCardCream, kNone, 0.05},
    };
    for (const char* size : {"720x1280", "1280x720"})
        for (const ModalOver& p : pairs) {
            const std::string tag = std::string(p.modal) + "-" + size;
            const shots::Run below = frames.Shot(std::string(p.below) + "-" + size, size, p.frames, p.below);
            const shots::Run modal = frames.Shot(tag, size, p.frames, p.modal);
            ASSERT_TRUE(below.frame && modal.frame) << tag;
            EXPECT_GT(shots::ShareOfFrame(below.frame, kButtonGreen, 0.08f), 0.005) << tag << ": the buy buttons";
            EXPECT_LT(shots::StillShown(below.frame, modal.frame, kButtonGreen, 0.08f), 0.05)
                << tag << ": the panel's buttons show undimmed beside the modal";
            const glm::vec4 middle{0.42f, 0.35f, 0.58f, 0.5f};
            EXPECT_GT(shots::ShareNear(modal.frame, middle, p.modalColour, 0.04f) +
                          shots::ShareNear(modal.frame, middle, p.modalOther, 0.04f),
                      p.modalShare)
                << tag << ": the modal in the middle";
        }
}

// The way to the next island: the dock's sheet with its Set sail button stands clear above the
// advert banner, and at sea "Tap to skip" sits on a dark pill that reads over the light sky and sea;
// the sea there is no empty flat band (its swells and the shore's surf show) over 8% of the height.
TEST_F(ScreensShotTest, TheDockSheetClearsTheBannerAndTheSkipHintReadsAtSea) {
    for (const char* size : {"720x1280", "1280x720"}) {
        const std::string s = size;
        const shots::Run dock = frames.Shot("dock-" + s, s, 480, "dock", "en", "", DryIsland("dock-data-" + s));
        ASSERT_TRUE(dock.frame) << s;
        // The banner: 150 of the 1080 reference pixels of the screen's short side, along the bottom.
        const float k = static_cast<float>(std::min(dock.frame.width, dock.frame.height)) / 1080.0f;
        const float bannerTop = 1.0f - 150.0f * k / static_cast<float>(dock.frame.height);
        const float margin = 8.0f * k / static_cast<float>(dock.frame.height);
        const glm::vec3 setSail{0.3f, 0.75f, 0.35f};
        EXPECT_GT(shots::ShareNear(dock.frame, {0.35f, 0.6f, 0.65f, bannerTop}, setSail, 0.08f), 0.02)
            << s << ": the Set sail button";
        EXPECT_LT(shots::ShareNear(dock.frame, {0.3f, bannerTop - margin, 0.7f, bannerTop}, setSail, 0.08f), 0.01)
            << s << ": the button runs down to the banner";

        const shots::Run sea = frames.Shot("sea-" + s, s, 820, "sail", "en", "", DryIsland("sea-data-" + s));
        ASSERT_TRUE(sea.frame) << s;
        const float top = 220.0f * k / static_cast<float>(sea.frame.height);
        const glm::vec4 hint{0.42f, top - 0.5f * 60.0f * k / sea.frame.height, 0.58f,
                             top + 0.5f * 60.0f * k / sea.frame.height};
        EXPECT_GT(shots::ShareNear(sea.frame, {0.0f, 0.3f, 1.0f, 1.0f}, {0.2f, 0.6f, 0.95f}, 0.15f), 0.2)
            << s << ": at sea";
        EXPECT_GT(shots::ShareNear(sea.frame, hint, glm::vec3(1.0f), 0.1f), 0.05) << s << ": the hint's white text";
        EXPECT_GT(shots::ShareNear(sea.frame, hint, {0.11f, 0.27f, 0.45f}, 0.12f), 0.3) << s << ": its dark pill";
        const double band = shots::TallestFlatBand(sea.frame);
        std::printf("voyage at %s: tallest flat band %.1f%% of the height\n", size, band * 100.0);
        EXPECT_LE(band, 0.08) << s << ": an empty band of sea";
    }
}

// The limit notice for a minor (the local services answer; the game's clock stands outside the
// holiday hour) comes up while the first island may still be loading: its card, titled, leaves the
// loader's progress line below it in view, in both languages.
TEST_F(ScreensShotTest, TheLimitNoticeLeavesTheLoadersLineInView) {
    const fs::path identity = fs::path(frames.Folder()) / "minor.txt";
    std::ofstream(identity) << "张三:110105201506010016\n";
    for (const char* lang : {"en", "zh"}) {
        const std::string tag = std::string("limit-") + lang;
        // The filler presses the notice's button two seconds after it shows, which quits the game.
        const shots::Run run =
            frames.Shot(tag, "720x1280", 100, "", lang, "--services {url} --real-name-file " + identity.string(), "",
                        std::string(DEEPISLE_SERVICES) + " --");
        ASSERT_TRUE(run.frame) << tag;
        const glm::vec3 card{0.98f, 0.96f, 0.9f};
        EXPECT_GT(shots::ShareNear(run.frame, {0.2f, 0.4f, 0.8f, 0.6f}, card, 0.03f), 0.6) << tag << ": the card";
        EXPECT_GT(shots::ShareNear(run.frame, {0.3f, 0.3f, 0.7f, 0.36f}, {0.2f, 0.16f, 0.12f}, 0.15f), 0.02)
            << tag << ": its title";
        EXPECT_LT(shots::ShareNear(run.frame, {0.2f, 0.705f, 0.8f, 0.735f}, card, 0.03f), 0.1)
            << tag << ": the card covers the loader's line";
    }
}

// Content that stops the start shows its error at the window size asked for: upright on a phone.
TEST_F(ScreensShotTest, TheContentErrorOpensAtTheSizeAsked) {
    const fs::path content = fs::path(frames.Folder()) / "content";
    fs::copy(DEEPISLE_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "settings" / "balance.json") << R"({ "startMoney": "forty" })";
    for (const char* size : {"720x1280", "1280x720"}) {
        const shots::Run run =
            frames.Shot(std::string("content-") + size, size, 30, "", "en", "--content-dir " + content.string());
        EXPECT_EQ(run.exitCode, 4) << size;
        ASSERT_TRUE(run.frame) << size;
        EXPECT_EQ(std::to_string(run.frame.width) + "x" + std::to_string(run.frame.height), size);
        // The title's orange in the upper part.
        EXPECT_GT(shots::ShareNear(run.frame, {0.1f, 0.05f, 0.9f, 0.35f}, {1.0f, 0.55f, 0.35f}, 0.12f), 0.002) << size;
    }
}
