// UiRole: what a component is to the UI's walks (the layout pass, a rectangle placing itself, a
// selectable asking its canvas groups), found once per concrete type.
#pragma once

#include <cstdint>

namespace engine {

class Component;

enum class UiRole : uint8_t { None, Rect, Graphic, Selectable, Group, Canvas };

// The walks visit every object on their way each time, and a failed cross-cast per component per
// visit was most of their time.
UiRole RoleOf(const Component& c);

}  // namespace engine
