// RectTransform: the rectangle of a UI object inside its parent's rectangle (anchors, pivot, offsets).
// A component beside the object's Transform, whose local scale (x, y) scales the rectangle about its
// pivot, so scale tweens pop UI. The UiSystem writes the screen results every layout pass.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Maps a node's local units to screen pixels: screen = offset + local * scale.
struct UiFrame {
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 scale{1.0f, 1.0f};

    glm::vec2 Apply(glm::vec2 local) const { return offset + local * scale; }
    glm::vec2 Inverse(glm::vec2 screen) const;
    UiRect Apply(const UiRect& local) const;
};

class RectTransform : public Component {
public:
    // Fractions of the parent rectangle; equal min and max pin a point, different ones stretch.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // Fraction of this rectangle that sits on the anchor reference point and that scaling keeps fixed.
    glm::vec2 pivot{0.5f, 0.5f};
    // Pivot offset from the anchor reference point, in the parent's local units (reference pixels).
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Size minus the anchors' span: the plain size when the anchors meet.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Shorthands for common set-ups.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent with the given insets (positive values shrink the rectangle on every side).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Edges relative to the anchor corners.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsets(glm::vec2 min, glm::vec2 max);

    // The pure layout rule: this rectangle in the parent's local units.
    UiRect ComputeLocalRect(const UiRect& parentRect) const;
    glm::vec2 AnchorReferencePoint(const UiRect& parentRect) const;

    // Results of the last layout pass (zero before the first one). Where the UI lays out on demand
    // (headless), the first read in a frame places this rectangle afresh.
    const UiRect& screenRect() const { return Fresh().screenRect_; }
    const UiRect& localRect() const { return Fresh().localRect_; }
    glm::vec2 rectSize() const { return Fresh().localRect_.size(); }
    const UiFrame& screenFrame() const { return Fresh().frame_; }
    bool laidOut() const { return Fresh().laidOut_; }
    // A screen point in local units relative to this rectangle's pivot.
    glm::vec2 ScreenToLocalPoint(glm::vec2 screen) const;
    // Moves the pivot onto a screen point (for panels that follow a world object), from the last layout.
    void PlaceAtScreenPoint(glm::vec2 screen);

    // Engine internal: written by the layout pass.
    void SetLayoutResult(const UiFrame& parentFrame, const UiRect& parentRect, const UiRect& localRect,
                         const UiFrame& frame);

private:
    const RectTransform& Fresh() const;

    UiFrame parentFrame_;
    UiRect parentRect_;
    UiRect localRect_;
    UiRect screenRect_;
    UiFrame frame_;
    bool laidOut_ = false;
    int64_t placedFrame_ = -1;  // frame of the last results
};

}  // namespace engine
