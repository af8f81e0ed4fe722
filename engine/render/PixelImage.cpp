/*
 * Reads, fills and saves a tightly packed RGBA8 picture whose rows run top first, so a bottom-up
 * frame is flipped once on the way in and the PNG writer takes the rows as they lie.
 */
#include "engine/render/PixelImage.h"

#include <cstring>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

glm::u8vec4 PixelImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || Empty()) return {0, 0, 0, 0};
    // Widening y before the multiply keeps the offset of a large picture out of int arithmetic.
    const std::size_t index = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[index], rgba[index + 1], rgba[index + 2], rgba[index + 3]};
}

void PixelImage::SetFromBottomUp(int w, int h, const std::uint8_t* data) {
    width = w;
    height = h;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    rgba.resize(row * h);
    // With h = 3, source row 0 lands in row 2 and row 2 in row 0. `data` must hold w * h * 4
    // bytes.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[row * (h - 1 - y)], data + row * y, row);
}

bool PixelImage::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("PixelImage: nothing to save to '{}' (empty image)", path);
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("PixelImage: cannot write PNG '{}' ({}x{})", path, width, height);
        return false;
    }
    return true;
}

}  // namespace engine
