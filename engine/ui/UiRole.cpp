#include "engine/ui/UiRole.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

UiRole RoleOf(const Component& c) {
    static std::vector<std::pair<const std::type_info*, UiRole>> known;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, role] : known)
        if (t == type) return role;
    UiRole role = UiRole::None;
    if (dynamic_cast<const RectTransform*>(&c)) role = UiRole::Rect;
    else if (dynamic_cast<const Graphic*>(&c)) role = UiRole::Graphic;
    else if (dynamic_cast<const Selectable*>(&c)) role = UiRole::Selectable;
    else if (dynamic_cast<const CanvasGroup*>(&c)) role = UiRole::Group;
    else if (dynamic_cast<const Canvas*>(&c)) role = UiRole::Canvas;
    known.emplace_back(type, role);
    return role;
}

}  // namespace engine
