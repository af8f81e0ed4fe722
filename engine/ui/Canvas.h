// Canvas: the root of one screen-space UI tree; everything below it with a RectTransform is laid out
// in reference pixels and scaled to the window. Registers itself with the runtime's UiSystem while
// enabled; canvases draw in ascending sortOrder (ties in creation order), later ones on top.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one reference pixel is one screen pixel times scaleFactor
    ScaleWithScreenSize,  // fit the reference resolution to the screen (see ScreenMatchMode)
};

enum class ScreenMatchMode {
    // The whole reference rectangle stays on screen: scale = min(w / refW, h / refH). On a screen wider
    // than the 9:16 reference this matches the height, on a narrower (taller) one the width, so the
    // portrait layout never leaves the screen. This is the default.
    Expand,
    // Log-space blend between matching the width (0) and the height (1) by matchWidthOrHeight.
    MatchWidthOrHeight,
};

class Canvas : public Behaviour {
public:
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;
    // Used by ConstantPixelSize only.
    float constantScaleFactor = 1.0f;

    // Screen pixels per reference pixel for a screen of that size.
    float ComputeScaleFactor(glm::vec2 screenSize) const;
    // From the last layout pass.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas size in reference pixels for the last screen (screen / scaleFactor).
    glm::vec2 size() const { return size_; }

    void OnEnable() override;
    void OnDisable() override;

    // Engine internal: written by the layout pass.
    void SetLayoutResult(float scaleFactor, glm::vec2 size) {
        scaleFactor_ = scaleFactor;
        size_ = size;
    }

private:
    float scaleFactor_ = 1.0f;
    glm::vec2 size_{0.0f, 0.0f};
};

}  // namespace engine
