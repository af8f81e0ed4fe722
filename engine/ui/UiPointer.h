// UiPointer: the pointer as the UI sees it for one frame, and the keys that edit its input fields.
// Position in window pixels with y from the bottom edge (the same units as the UI screen size).
#pragma once

#include "engine/core/PointerState.h"

namespace engine {

// The pointer as the UI sees it: the finger that presses buttons and panels.
using UiPointer = PointerState;

// Keys that edit the focused input field (text itself arrives as UTF-8 through FeedText).
enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

}  // namespace engine
