// The windowed game's mine as a player sees it, at a portrait phone's size and a landscape
// desktop's: the bot digging on the first island and on island 5 (reached by a headless run first),
// its last frame checked by its pixels: no empty dark band in the play's rows, and over the top floor
// the sky above the cut-open ground. Skipped where no display can be opened.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <glm/glm.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "tests/app/ScreenImage.h"

#include "tests/app/FrameBands.h"

namespace {

namespace fs = std::filesystem;

using Image = screens::ScreenImage;

class FrameLookScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        dir = fs::temp_directory_path() / ("deepisle-look-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    bool Game(const std::string& args, const std::string& data, const std::string& log) {
        const std::string command = fmt::format("{} {} --data-dir {} --log-level error > {} 2>&1", DEEPISLE_GAME, args,
                                                (dir / data).string(), (dir / log).string());
        return std::system(command.c_str()) == 0;
    }
    // The bot's digging in the window, its last frame.
    Image Dig(int width, int height, const std::string& data) {
        const std::string tag = fmt::format("{}-{}x{}", data, width, height);
        const fs::path shot = dir / (tag + ".png");
        Image image;
        EXPECT_TRUE(Game(fmt::format("--window {}x{} --fps 60 --seed 2 --bot --frames 2400 --screenshot {}", width,
                                     height, shot.string()),
                         data, tag + ".log"))
            << tag;
        image = Image::Load(shot);
        EXPECT_NE(image.pixels, nullptr) << tag;
        if (const char* keep = std::getenv("DEEPISLE_KEEP_SCREENS"); keep && image.pixels)
            fs::copy_file(shot, fs::path(keep) / ("look-" + shot.filename().string()),
                          fs::copy_options::overwrite_existing);
        return image;
    }
    // The rows of the play: above the advert banner along the bottom edge (its own flat colour).
    static float TallestDarkBand(const Image& image) {
        const float scale = static_cast<float>(std::min(image.width, image.height)) / 1080.0f;
        const int banner = static_cast<int>(160.0f * scale);
        return frame_look::TallestDarkBand(image.width, image.height, 0, image.height - banner,
                                           [&image](int x, int y) { return image.At(x, y); });
    }
    // Share of the top rows that is sky: blue, lighter than any rock.
    static float SkyShare(const Image& image, int rows) {
        int sky = 0, total = 0;
        for (int y = 0; y < rows; y += 2)
            for (int x = 0; x < image.width; x += 4, ++total) {
                const glm::vec3 c = image.At(x, y);
                if (c.b > 0.75f && c.b > c.r + 0.1f && c.g > 0.5f) ++sky;
            }
        return total ? static_cast<float>(sky) / static_cast<float>(total) : 0.0f;
    }
    fs::path dir;
};

}  // namespace

TEST_F(FrameLookScreenshotTest, DiggingOnTheFirstIslandInPortraitShowsNoEmptyBandAndTheSkyOverTheCut) {
    const Image image = Dig(720, 1280, "first");
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_LT(TallestDarkBand(image), 0.08f) << "a dark empty band over the mine";
    // The top floor's view reaches up through the soil to the sky.
    EXPECT_GT(SkyShare(image, image.height / 6), 0.2f) << "the sky over the cut-open ground";
}

TEST_F(FrameLookScreenshotTest, DiggingOnTheFirstIslandInLandscapeShowsNoEmptyBand) {
    const Image image = Dig(1280, 720, "first");
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_LT(TallestDarkBand(image), 0.08f) << "a dark empty band over the mine";
}

TEST_F(FrameLookScreenshotTest, DiggingOnIslandFiveShowsNoEmptyBand) {
    ASSERT_TRUE(Game("--headless --bot --seed 5 --until-island 4", "fifth", "prepare.log"))
        << "the bot sails on to island 5";
    const Image image = Dig(720, 1280, "fifth");
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_LT(TallestDarkBand(image), 0.08f) << "a dark empty band over the mine";
}
