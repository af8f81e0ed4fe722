#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::drawColor() const {
    Color c = color * tint_;
    if (grey_ > 0.0f) {
        const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c.r += (luma - c.r) * grey_;
        c.g += (luma - c.g) * grey_;
        c.b += (luma - c.b) * grey_;
    }
    c.a *= inheritedAlpha_;
    return c;
}

}  // namespace engine
