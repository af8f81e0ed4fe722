/*
 * Text styles are built on first request and kept in the map, so a returned reference stays valid
 * as more are added.
 */
#include "game/debug/GUIStyleDTO.h"

namespace game {

const GuiTextStyle& GUIStyleDTO::StyleWithType(TypeGUIStyle type) {
    auto it = styles.find(type);
    if (it != styles.end()) return it->second;
    GuiTextStyle style;
    style.fontSize = type == TypeGUIStyle::BoxHeader ? 20.0f : 30.0f;
    return styles.emplace(type, style).first->second;
}

}  // namespace game
