#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {

glm::vec2 UiFrame::Inverse(glm::vec2 screen) const {
    // A zero scale (an icon popped down to nothing) maps everything onto one point.
    const glm::vec2 s{scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f};
    return (screen - offset) / s;
}

UiRect UiFrame::Apply(const UiRect& local) const {
    const glm::vec2 a = Apply(local.min);
    const glm::vec2 b = Apply(local.max);
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // Offsets are measured towards the right and top, so those two insets are negated to move the
    // edges inwards.
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
    sizeDelta = max - min;
    // Insets of 20 left and right give min 20 and max -20, so sizeDelta is -40 and, with a centred
    // pivot, anchoredPosition is 20 - 20 = 0.
    anchoredPosition = min + sizeDelta * pivot;
}

glm::vec2 RectTransform::AnchorReferencePoint(const UiRect& parentRect) const {
    const glm::vec2 size = parentRect.size();
    const glm::vec2 aMin = parentRect.min + size * anchorMin;
    const glm::vec2 aMax = parentRect.min + size * anchorMax;
    // With stretched anchors the reference point lies between them at the pivot's fraction; when
    // they meet, the pivot has no influence.
    return aMin + (aMax - aMin) * pivot;
}

UiRect RectTransform::ComputeLocalRect(const UiRect& parentRect) const {
    const glm::vec2 parentSize = parentRect.size();
    const glm::vec2 span = parentSize * (anchorMax - anchorMin);
    // In a parent 1000 wide, full stretch with sizeDelta -40 gives a size of 960; a centred pivot
    // at 500 then puts the edges at 20 and 980.
    const glm::vec2 size = span + sizeDelta;
    const glm::vec2 pivotPos = AnchorReferencePoint(parentRect) + anchoredPosition;
    const glm::vec2 min = pivotPos - size * pivot;
    return {min, min + size};
}

void RectTransform::SetLayoutResult(const UiFrame& parentFrame, const UiRect& parentRect, const UiRect& localRect,
                                    const UiFrame& frame) {
    parentFrame_ = parentFrame;
    parentRect_ = parentRect;
    localRect_ = localRect;
    frame_ = frame;
    screenRect_ = frame.Apply(localRect);
    laidOut_ = true;
    placedFrame_ = Runtime::HasCurrent() ? Time::frameCount() : 0;
}

const RectTransform& RectTransform::Fresh() const {
    if (!Runtime::HasCurrent()) return *this;
    const int64_t frame = Time::frameCount();
    if (placedFrame_ == frame) return *this;
    UiSystem* ui = Runtime::Current().FindModule<UiSystem>();
    if (!ui || !ui->LaysOutOnDemand()) return *this;
    // Reading results is what places the rectangle here; they are this frame's from now on.
    auto& self = const_cast<RectTransform&>(*this);
    if (!ui->PlaceChain(self)) self.placedFrame_ = frame;
    return *this;
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
    Fresh();
    const glm::vec2 local = frame_.Inverse(screen);
    const glm::vec2 pivotPos = localRect_.min + localRect_.size() * pivot;
    return local - pivotPos;
}

void RectTransform::PlaceAtScreenPoint(glm::vec2 screen) {
    // The pivot does not move under this object's own scale, so only the parent frame matters.
    Fresh();
    const glm::vec2 pivotPos = parentFrame_.Inverse(screen);
    anchoredPosition = pivotPos - AnchorReferencePoint(parentRect_);
}

}  // namespace engine
