// GlFragmentCounter: the off-screen target the renderers count their fragments in (overdraw). A
// pass drawn into it with kFragment's shader and additive blending adds one per fragment to the red
// of its pixel; End reads the target back and gives the mean per pixel. The window's picture is left
// alone. Needs the context current; main thread only.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GlFragmentCounter {
public:
    // The fragment stage of a counting pass: one count (1/255 of red) a fragment.
    static constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 outColour;
void main() {
    outColour = vec4(1.0 / 255.0, 0.0, 0.0, 1.0);
}
)";

    GlFragmentCounter() = default;
    ~GlFragmentCounter();
    GlFragmentCounter(const GlFragmentCounter&) = delete;
    GlFragmentCounter& operator=(const GlFragmentCounter&) = delete;

    // Binds a target of `size` (with a depth buffer when asked), made or remade as needed; false
    // (logged, the window's framebuffer bound again) when it cannot be made. Clearing is the pass's.
    bool Begin(glm::ivec2 size, bool depth);
    // The mean count per pixel of what was drawn since Begin; binds the window's framebuffer again.
    double End();
    void Release();

private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    glm::ivec2 size_{0, 0};
    bool hasDepth_ = false;
};

}  // namespace engine
