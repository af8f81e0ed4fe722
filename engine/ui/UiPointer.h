// UiPointer: the pointer as the UI sees it for one frame, fed by the app from its input each frame.
// Position in window pixels with y from the bottom edge (the same units as the UI screen size).
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct UiPointer {
    glm::vec2 position{0.0f, 0.0f};
    bool pressed = false;   // went down this frame
    bool held = false;      // is down (also on the frame it went down)
    bool released = false;  // went up this frame
};

// Keys that edit the focused input field (text itself arrives as UTF-8 through FeedText).
enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace engine
