// The economy in the window build under a display: the bot selling oil at the shop, the bot at a
// pump filling his balloon, and the tools panel open at the tool shop. Each frame is checked by its
// pixels and by the run's own report of what it was showing. Skipped where no display opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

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
    // Plays headless up to a moment (fast), saving on quit; the window run then goes on from there.
    bool PlayHeadless(const std::string& name, const std::string& args) {
        const std::string command = std::string(DEEPISLE_GAME) + " --headless " + args + " --data-dir " +
                                    (dir / name).string() + " --log-level error > " + (dir / (name + ".headless.log")).string() +
                                    " 2>&1";
        return std::system(command.c_str()) == 0;
    }
    // Runs the window build to its last frame, keeps the image and the report.
    bool Run(const std::string& name, const std::string& args) {
        shot = dir / (name + ".png");
        const fs::path log = dir / (name + ".log");
        const std::string command = std::string(DEEPISLE_GAME) + " " + args + " --fps 120 --data-dir " +
                                    (dir / name).string() + " --log-level error --report --screenshot " +
                                    shot.string() + " > " + log.string() + " 2>&1";
        if (std::system(command.c_str()) != 0 || !fs::exists(shot)) return false;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("{\"frames\"", 0) == 0) report = nlohmann::json::parse(line);
        int channels = 0;
        image.pixels.reset(stbi_load(shot.c_str(), &image.width, &image.height, &channels, 3));
        return image.pixels && report.is_object();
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

// The bot's first trip up, seed 11: quit 53.3 s in on the way to the oil shop; started again, he
// walks in and the oil of his balloon flies into the shop.
TEST_F(EconomyScreenshotTest, AShopSaleSendsTheOilIntoTheShop) {
    ASSERT_TRUE(PlayHeadless("sale", "--bot --frames 6400 --seed 11"));
    ASSERT_TRUE(Run("sale", "--bot --frames 240 --seed 11"));
    ExpectAFrame();
    EXPECT_TRUE(report.value("oilSelling", false)) << "the frame was taken mid-sale: " << report.dump();
    EXPECT_GT(report.value("oilSold", 0.0), 0.0);
    // The first oil kind's blobs are amber.
    EXPECT_GT(Count(0, 0, 1280, 720, {0.85f, 0.55f, 0.10f}, 0.2f), 30);
}

// Quit 34 s in at the first pump he bought; started again, the oil ticks into his balloon.
TEST_F(EconomyScreenshotTest, APumpPumpsIntoTheBalloon) {
    ASSERT_TRUE(PlayHeadless("pump", "--bot --frames 4080 --seed 11"));
    ASSERT_TRUE(Run("pump", "--bot --frames 180 --seed 11"));
    ExpectAFrame();
    EXPECT_TRUE(report.value("pumping", false)) << report.dump();
    EXPECT_GT(report.value("oil", 0.0), 0.0);
    EXPECT_GT(report.value("pumpsBought", 0), 0);
    EXPECT_GT(report.value("valuePopups", 0), 0);
}

// Walked into the tool shop: the panel with its localized title and the pick and tank rows.
TEST_F(EconomyScreenshotTest, TheToolsPanelOpensAtTheToolShop) {
    ASSERT_TRUE(Run("tools", "--frames 480 --seed 11 --input-script " + std::string(DEEPISLE_SOURCE_DIR) +
                                 "/tests/scenarios/scripts/walk_to_tool_shop.txt"));
    ExpectAFrame();
    EXPECT_TRUE(report.value("toolsPanelOpen", false)) << report.dump();
    // The panel's dark frame fills the lower middle, its gold title text sits at its top.
    EXPECT_GT(Count(500, 440, 780, 620, {0.10f, 0.12f, 0.18f}, 0.12f) + Count(500, 440, 780, 620, {0.17f, 0.2f, 0.2f}, 0.12f), 5000);
    EXPECT_GT(Count(480, 395, 800, 425, {1.0f, 0.85f, 0.35f}, 0.25f), 20) << "the title is written";
    // Two green buy buttons with their prices.
    EXPECT_GT(Count(680, 450, 790, 590, {0.25f, 0.70f, 0.30f}, 0.15f), 4000);
}
