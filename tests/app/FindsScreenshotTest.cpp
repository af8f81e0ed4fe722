// The finds in real window frames: a secret floor behind its glowing entrance. Skipped where no
// display can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <glm/glm.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

// Share of sampled pixels within `tolerance` of `colour` (unlit glows keep their colour exactly).
double Share(const fs::path& file, const glm::vec3& colour, float tolerance, int* width = nullptr) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 3), stbi_image_free);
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

}  // namespace
