// Slider: a value between minValue and maxValue set by pressing and dragging along the slider's
// rectangle; mirrors the value into its fill and handle rectangles' anchors. Owned by its object;
// pointer callbacks come from the UiSystem.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float normalizedValue() const;
    // Clamps (and rounds with wholeNumbers); notifies only when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float normalized);
    // Re-clamps the current value into the new range (notifying if that changes it).
    void SetRange(float min, float max);

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const UiPointerEvent& event) override;
    void OnDrag(const UiPointerEvent& event) override;
    void UpdateVisuals() override;

private:
    float Clamp(float v) const;
    void SetFromPointer(glm::vec2 screen);
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
};

}  // namespace engine
