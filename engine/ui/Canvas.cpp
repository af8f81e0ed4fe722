#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    const float sx = screenSize.x / referenceResolution.x;
    const float sy = screenSize.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(sx, sy);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
}

void Canvas::OnEnable() { Runtime::Current().Module<UiSystem>().RegisterCanvas(*this); }

void Canvas::OnDisable() {
    // FindModule may return null, in which case there is nothing to unregister from.
    if (auto* ui = Runtime::Current().FindModule<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
