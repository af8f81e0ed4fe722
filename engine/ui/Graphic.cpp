#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Color Graphic::drawColor() const {
    Color c = color * tint_;
    c.a *= inheritedAlpha_;
    return c;
}

}  // namespace engine
