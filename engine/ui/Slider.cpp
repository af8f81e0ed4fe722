#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // NaN would pass through std::clamp, so it becomes min_; so do both infinities, even the
    // positive one.
    if (!std::isfinite(v)) v = min_;
    // min_ may be above max_, but std::clamp needs its bounds in order.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    // Also works for a reversed range: min 10, max 0, value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
    const float v = Clamp(value);
    // Compared after clamping: sending 5 to a 0..1 slider already at 1 notifies nobody.
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateVisuals();
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
}

void Slider::OnPointerDown(const UiPointerEvent& event) { SetFromPointer(event.position); }
void Slider::OnDrag(const UiPointerEvent& event) { SetFromPointer(event.position); }

void Slider::SetFromPointer(glm::vec2 screen) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || !rt->laidOut()) return;
    const UiRect& r = rt->screenRect();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width() > 0 ? (screen.x - r.min.x) / r.width() : 0; break;
        case SliderDirection::RightToLeft: t = r.width() > 0 ? (r.max.x - screen.x) / r.width() : 0; break;
        case SliderDirection::BottomToTop: t = r.height() > 0 ? (screen.y - r.min.y) / r.height() : 0; break;
        case SliderDirection::TopToBottom: t = r.height() > 0 ? (r.max.y - screen.y) / r.height() : 0; break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 mn{0.0f, 0.0f};
        glm::vec2 mx{1.0f, 1.0f};
        const int axis = horizontal ? 0 : 1;
        if (reversed) mn[axis] = 1.0f - n;
        else mx[axis] = n;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        if (horizontal) {
            handle->anchorMin.x = at;
            handle->anchorMax.x = at;
        } else {
            handle->anchorMin.y = at;
            handle->anchorMax.y = at;
        }
    }
}

}  // namespace engine
