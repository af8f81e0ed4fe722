// PixelImage: an RGBA8 picture stored top row first, as read back from a frame for screenshots and tests.
// Owned by whoever asked for it; plain value type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class PixelImage {
public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

    bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    // x from the left, y from the top; out of range reads as transparent black.
    glm::u8vec4 Pixel(int x, int y) const;
    // Rebuilds from GL-style rows (bottom row first).
    void SetFromBottomUp(int w, int h, const std::uint8_t* data);
    // Writes a PNG; false (logged) on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
