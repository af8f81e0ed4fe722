// GlUiRenderer: draws the UI's triangle lists (the game's panels and texts, then the debug windows)
// through OpenGL ES 3.0 after the 3D pass. One program serves every batch: plain colour and images
// multiply the vertex colour by the texture; on the font atlas a glyph's quad is coverage (alpha) and,
// for outlined text, the distance outside the glyph (red) that the shader turns into the rim, so an
// outlined glyph is one quad drawn once.
//
// An outlined glyph says so in its texture coordinates, which stay whole-number free on the atlas:
// u carries 2 + the index of its rim colour in the frame's rim palette, v the rim's width in quarter
// screen pixels; the fractions are the atlas coordinates.
//
// Expects the GL state GlRenderer leaves (no depth test, culling or blending) and leaves it so.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlFragmentCounter.h"

namespace engine {

// The layout of Dear ImGui's vertex, so the UI's lists are handed over as they are.
struct UiVertex {
    float x, y;
    float u, v;
    std::uint32_t colour;  // RGBA, 8 bits each, red lowest
};

struct UiBatch {
    unsigned texture = 0;
    glm::vec4 clip{0.0f};  // min x, min y, max x, max y in UI pixels (y down)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t vertexOffset = 0;
};

struct UiTriangles {
    std::span<const UiVertex> vertices;
    std::span<const std::uint16_t> indices;
    std::span<const UiBatch> batches;
};

struct UiPassStats {
    int drawCalls = 0;
    int triangles = 0;
};

class GlUiRenderer {
public:
    // Rim colours one frame can use; a text asking for more shares the nearest.
    static constexpr int kRimColours = 32;
    // How far outside a glyph the atlas holds its distance, in atlas texels: the widest rim it can draw.
    static constexpr int kRimReach = 8;

    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Needs the window's context current. False (logged) when the program does not build.
    bool Init();
    void Shutdown();
    // The font atlas, RGBA: alpha the glyphs' coverage, red the distance field outside them
    // (1 at the edge, 0 at kRimReach texels away). Replaces the one uploaded before.
    unsigned UploadAtlas(int width, int height, std::span<const std::uint8_t> rgba);
    unsigned atlasTexture() const { return atlas_; }

    // `lists` in drawing order; `uiSize` the UI's pixels, `framebuffer` the window's.
    void Render(std::span<const UiTriangles> lists, std::span<const glm::vec4> rimColours, glm::vec2 uiSize,
                glm::ivec2 framebuffer);
    // Draws the same off screen, adding one per fragment, and gives the mean per framebuffer pixel:
    // the UI's overdraw. The window's picture is left alone. Negative when it cannot count.
    double FragmentsPerPixel(std::span<const UiTriangles> lists, glm::vec2 uiSize, glm::ivec2 framebuffer);
    const UiPassStats& stats() const { return stats_; }

private:
    void Draw(unsigned program, std::span<const UiTriangles> lists, glm::vec2 uiSize, glm::ivec2 framebuffer);

    unsigned program_ = 0;
    unsigned countProgram_ = 0;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned atlas_ = 0;
    glm::vec2 atlasSize_{1.0f};
    GlFragmentCounter counter_;
    UiPassStats stats_;
};

}  // namespace engine
