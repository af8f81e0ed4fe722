// A screenshot the game wrote, read back as RGB rows from the top. The one source of a test that
// includes this defines STB_IMAGE_IMPLEMENTATION before it, as stb asks.
#pragma once

#include <stb/stb_image.h>

#include <cstddef>
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

namespace screens {

struct ScreenImage {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    glm::vec3 At(int x, int y) const {  // y from the top
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // No pixels when the file is missing or not an image.
    static ScreenImage Load(const std::filesystem::path& file) {
        ScreenImage image;
        int channels = 0;
        image.pixels.reset(stbi_load(file.c_str(), &image.width, &image.height, &channels, 3));
        return image;
    }
};

}  // namespace screens
