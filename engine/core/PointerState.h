// PointerState: one pointer (a finger or the mouse) as one reader (the stick, the UI) sees it for a
// frame, fed by the app from its input each frame. Positions in window pixels from the bottom-left
// corner.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerState {
    glm::vec2 position{0.0f, 0.0f};
    bool pressed = false;   // went down this frame
    bool held = false;      // is down (also on the frame it went down)
    bool released = false;  // went up this frame
};

}  // namespace engine
