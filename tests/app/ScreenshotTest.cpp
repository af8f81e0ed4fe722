// The windowed game under a display: a frame on the surface and one underground, checked by
// their pixels. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "tests/app/ScreenImage.h"

#include "engine/store/PrefsStore.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettingsData.h"

namespace {

namespace fs = std::filesystem;

using Image = screens::ScreenImage;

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

    const Image surface = Image::Load(surfaceShot);
    const Image mine = Image::Load(mineShot);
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
    // The blocks themselves: their debris is drawn as small chips now and adds next to nothing.
    EXPECT_GT(mineGround, 0.09) << "underground, the ground blocks fill much of the frame";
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
    const Image image = Image::Load(shot);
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
    const Image image = Image::Load(shot);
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
    const Image image = Image::Load(shot);
    ASSERT_NE(image.pixels, nullptr);
    // The menu's dark window stands over the bright island at the left, below the counters.
    const glm::vec3 menu = Mean(image, 30, 260, 200, 500);
    const glm::vec3 island = Mean(image, 700, 450, 900, 600);
    EXPECT_LT(glm::length(menu), glm::length(island) * 0.6f);
}

// ---- the game's screens, at a portrait phone's size and a landscape desktop's ----

namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{720, 1280}, {1280, 720}};

// Share of sampled pixels within `tolerance` of a colour.
double ShareNear(const Image& image, const glm::vec3& colour, float tolerance, int x0 = 0, int y0 = 0, int x1 = -1,
                 int y1 = -1) {
    if (x1 < 0) x1 = image.width;
    if (y1 < 0) y1 = image.height;
    int hits = 0, total = 0;
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) {
            ++total;
            const glm::vec3 d = glm::abs(image.At(x, y) - colour);
            if (std::max({d.x, d.y, d.z}) < tolerance) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

// The clear colour: what shows where nothing is drawn.
const glm::vec3 kSkyColour{0.52f, 0.76f, 0.95f};

// Screen pixels per reference pixel of the game canvas: scaled by the screen's short side.
float CanvasScale(int width, int height) { return static_cast<float>(std::min(width, height)) / 1080.0f; }

// A tap in a script, as fractions of the screen from its bottom-left corner, for a button placed in
// reference pixels from the top-right corner (or the centre) of the game canvas.
std::string TapFromTopRight(const ScreenSize& s, float fromRight, float fromTop) {
    const float scale = CanvasScale(s.width, s.height);
    return fmt::format("{:.4f} {:.4f}", 1.0f - fromRight * scale / s.width, 1.0f - fromTop * scale / s.height);
}
std::string TapFromCentre(const ScreenSize& s, float right, float up) {
    const float scale = CanvasScale(s.width, s.height);
    return fmt::format("{:.4f} {:.4f}", 0.5f + right * scale / s.width, 0.5f + up * scale / s.height);
}

class ScreensTest : public ScreenshotTest {
protected:
    // Runs the window build at a screen size and returns its last frame.
    Image Shot(const ScreenSize& s, const std::string& name, const std::string& args) {
        const std::string tag = fmt::format("{}-{}x{}", name, s.width, s.height);
        const fs::path shot = dir / (tag + ".png");
        EXPECT_TRUE(Run(fmt::format("--window {}x{} --fps 30 --seed 3 {}", s.width, s.height, args), shot, tag)) << tag;
        Image image = Image::Load(shot);
        EXPECT_NE(image.pixels, nullptr) << tag;
        if (image.pixels) {
            EXPECT_EQ(image.width, s.width) << tag;
            EXPECT_EQ(image.height, s.height) << tag;
            EXPECT_GT(Spread(image), 0.4f) << tag << ": not a blank frame";
        }
        // Kept for a person to look at when asked to.
        if (const char* keep = std::getenv("DEEPISLE_KEEP_SCREENS"))
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
        return image;
    }
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file) << text;
        return "--input-script " + file.string();
    }
    static std::string Scenario(const std::string& file) {
        return "--input-script " + std::string(DEEPISLE_SOURCE_DIR) + "/tests/app/scripts/" + file;
    }
    // The counters' light pills stand out from the scene below them.
    static void ExpectCounters(const Image& image, const std::string& what) {
        const float scale = CanvasScale(image.width, image.height);
        const int x0 = static_cast<int>(60 * scale), x1 = static_cast<int>(260 * scale);
        const glm::vec3 pill = Mean(image, x0, static_cast<int>(60 * scale), x1, static_cast<int>(130 * scale));
        EXPECT_GT(glm::length(pill), 1.3f) << what << ": the money counter's pill is light";
    }
    // Underground the sky shows only over the cut-open island, at the top of the frame: none of it
    // through the rock below.
    static void ExpectNoSky(const Image& image, const std::string& what) {
        EXPECT_LT(ShareNear(image, kSkyColour, 0.05f, 0, image.height / 4, image.width, image.height), 0.002)
            << what << ": sky shows inside the mine";
    }
};

}  // namespace

TEST_F(ScreensTest, TheLoaderShowsTheTitleOverTheSeaAndAProgressBar) {
    for (const ScreenSize& s : kScreens) {
        const Image image = Shot(s, "loader", "--frames 3");
        // Sky all round, the sea of the picture, the white title high up and the bar's dark track low.
        EXPECT_GT(ShareNear(image, {0.55f, 0.8f, 0.97f}, 0.05f, 0, 0, image.width, image.height / 3), 0.5);
        EXPECT_GT(ShareNear(image, {0.16f, 0.5f, 0.85f}, 0.06f), 0.01) << "the sea";
        EXPECT_GT(ShareNear(image, glm::vec3(0.97f), 0.04f, 0, 0, image.width, image.height / 3), 0.003) << "the title";
        EXPECT_GT(ShareNear(image, {0.27f, 0.41f, 0.57f}, 0.06f, 0, image.height / 2, image.width, image.height), 0.01)
            << "the progress bar";
    }
}

TEST_F(ScreensTest, TheStartPanelAndTheSurfaceShowTheIslandTheCountersAndTheButtons) {
    for (const ScreenSize& s : kScreens) {
        // The loader stays over the island for its first seconds.
        const Image start = Shot(s, "start", "--frames 110");
        ExpectCounters(start, "start");
        // "Tap to start" in white over the grass, low in the frame, and the title's gold above it,
        // in the open grass below the miner.
        EXPECT_GT(ShareNear(start, glm::vec3(1.0f), 0.08f, 0, start.height * 3 / 4, start.width, start.height * 7 / 8),
                  0.003);
        EXPECT_GT(ShareNear(start, {1.0f, 0.86f, 0.3f}, 0.1f, 0, start.height / 2, start.width, start.height * 3 / 4),
                  0.003)
            << "the title";
        const Image surface = Shot(s, "surface", Script("surface", "3.6 tap 0.5 0.5\n") + " --frames 130");
        ExpectCounters(surface, "surface");
        EXPECT_GT(ShareNear(surface, glm::vec3(0.58f, 0.93f, 0.43f), 0.12f), 0.2) << "grass";
        // The round pause button in the top right corner, orange.
        const float scale = CanvasScale(s.width, s.height);
        const int cx = s.width - static_cast<int>(90 * scale), cy = static_cast<int>(100 * scale);
        EXPECT_GT(ShareNear(surface, {0.93f, 0.48f, 0.18f}, 0.1f, cx - 20, cy - 20, cx + 20, cy + 20), 0.3);
    }
}

TEST_F(ScreensTest, TheStairsAndTheLiftRideShowTheMineWithoutSky) {
    for (const ScreenSize& s : kScreens) {
        const Image stairs = Shot(s, "stairs", Scenario("stairs.txt") + " --frames 115");
        ExpectNoSky(stairs, "stairs");
        ExpectCounters(stairs, "stairs");
        const Image lift = Shot(s, "lift", Scenario("far_end.txt") + " --frames 345");
        ExpectNoSky(lift, "lift ride");
        // The cage is thin bars, shaded by the tunnel's lamps: a small share of the frame, but there.
        EXPECT_GT(ShareNear(lift, {0.98f, 0.78f, 0.2f}, 0.15f), 0.0005) << "the cabin's gold cage";
    }
}

TEST_F(ScreensTest, DiggingThrowsDebrisThatNeitherHidesTheMinerNorLetsSkyIn) {
    for (const ScreenSize& s : kScreens) {
        const Image dig = Shot(s, "dig",
                               "--input-script " + std::string(DEEPISLE_SOURCE_DIR) +
                                   "/tests/scenarios/scripts/dig_block.txt --frames 325");
        ExpectNoSky(dig, "digging");
        ExpectCounters(dig, "digging");
        EXPECT_GT(GroundShare(dig), 0.03) << "the ground blocks";
        // The miner's dark figure stays in sight around the middle of the frame.
        const double miner =
            ShareNear(dig, {0.12f, 0.12f, 0.14f}, 0.06f, s.width / 3, s.height / 4, s.width * 2 / 3, s.height * 3 / 4);
        EXPECT_GT(miner, 0.0004) << "the miner is not hidden by debris";
    }
}

namespace {
// Tap to start once the loader has gone, then the pause button in the top right corner.
std::string ToPause(const ScreenSize& s) { return "3.6 tap 0.5 0.5\n4.5 tap " + TapFromTopRight(s, 90, 100) + "\n"; }
}  // namespace

TEST_F(ScreensTest, ThePauseMenuIsACentredCardOverTheDimmedWorld) {
    for (const ScreenSize& s : kScreens) {
        const Image pause = Shot(s, "pause", Script("pause", ToPause(s)) + " --frames 150");
        // The cream card in the middle, the world around it dimmed.
        EXPECT_GT(ShareNear(pause, {1.0f, 0.97f, 0.9f}, 0.05f, s.width * 2 / 5, s.height * 2 / 5, s.width * 3 / 5,
                            s.height * 3 / 5),
                  0.05);
        EXPECT_LT(glm::length(Mean(pause, 0, s.height - 60, 60, s.height)), 0.9f) << "the world is dimmed";
    }
}

TEST_F(ScreensTest, TheSettingsCardSpeaksEnglishOrChineseAtOnce) {
    for (const ScreenSize& s : kScreens) {
        const std::string toPause =
            ToPause(s);  // Settings (375 px below the card's top, the card 620 tall), then each language in turn.
        const std::string toSettings = toPause + "5.0 tap " + TapFromCentre(s, 0, 310 - 375) + "\n";
        const Image english =
            Shot(s, "settings-en",
                 Script("en", toSettings + "5.5 tap " + TapFromCentre(s, -165, 410 - 590) + "\n") + " --frames 180");
        const Image chinese =
            Shot(s, "settings-zh",
                 Script("zh", toSettings + "5.5 tap " + TapFromCentre(s, 165, 410 - 590) + "\n") + " --frames 180");
        for (const Image* card : {&english, &chinese})
            EXPECT_GT(ShareNear(*card, {1.0f, 0.97f, 0.9f}, 0.05f, s.width * 2 / 5, s.height * 2 / 5, s.width * 3 / 5,
                                s.height * 3 / 5),
                      0.05);
        // The labels differ between the two languages: the row names' area is not the same picture.
        const float scale = CanvasScale(s.width, s.height);
        const int left = s.width / 2 - static_cast<int>(320 * scale),
                  right = s.width / 2 - static_cast<int>(60 * scale);
        const int top = s.height / 2 - static_cast<int>(250 * scale),
                  bottom = s.height / 2 + static_cast<int>(120 * scale);
        float difference = 0.0f;
        for (int y = top; y < bottom; y += 2)
            for (int x = left; x < right; x += 2) difference += glm::length(english.At(x, y) - chinese.At(x, y));
        EXPECT_GT(difference / static_cast<float>((right - left) * (bottom - top) / 4), 0.02f)
            << "the labels changed language";
        // The chosen language's button is blue, the other grey.
        const glm::vec3 blue(0.25f, 0.55f, 0.85f);
        const int ey = s.height / 2 + static_cast<int>(180 * scale);
        const int ex = s.width / 2 - static_cast<int>(165 * scale), zx = s.width / 2 + static_cast<int>(165 * scale);
        EXPECT_GT(ShareNear(english, blue, 0.08f, ex - 30, ey - 10, ex + 30, ey + 10), 0.3);
        EXPECT_GT(ShareNear(chinese, blue, 0.08f, zx - 30, ey - 10, zx + 30, ey + 10), 0.3);
    }
}

// A window run at a fixed frame time reads a clock that starts at a fixed moment and steps with its
// frames, and its loader takes the same frames: two runs of the same seed and inputs (the bot's)
// draw the same last frame, pixel for pixel.
TEST_F(ScreensTest, TwoWindowRunsOfTheSameSeedAndInputsDrawTheSameFrames) {
    const ScreenSize s{720, 1280};
    const Image a = Shot(s, "repeat-a", "--bot --frames 900");
    const Image b = Shot(s, "repeat-b", "--bot --frames 900");
    ASSERT_TRUE(a.pixels && b.pixels);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    const size_t bytes = static_cast<size_t>(a.width) * a.height * 3;
    size_t differing = 0;
    for (size_t i = 0; i < bytes; ++i) differing += a.pixels.get()[i] != b.pixels.get()[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "the two runs drew different frames";
}
