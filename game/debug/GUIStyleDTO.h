// GUIStyleDTO: the overlay's text styles, made on first request and cached (static).
#pragma once

#include <map>

#include "engine/ui/Color.h"

namespace game {

enum class TypeGUIStyle { BoxHeader = 0, Button = 1 };

struct GuiTextStyle {
    float fontSize = 20.0f;
    engine::Color normal = engine::Color::White();
    engine::Color hover = engine::Color::Gray(0.6f);
};

class GUIStyleDTO {
public:
    static const GuiTextStyle& StyleWithType(TypeGUIStyle type);

private:
    static inline std::map<TypeGUIStyle, GuiTextStyle> styles;
};

}  // namespace game
