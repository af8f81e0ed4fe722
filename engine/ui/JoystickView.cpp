/*
 * Draws three circles from the state last given to SetState: base, ring and knob, in that order so
 * the knob lies on top. The layout rectangle and frame are ignored because the stored positions
 * are already in screen pixels.
 */
#include "engine/ui/JoystickView.h"

#include "engine/ui/UiDrawContext.h"

namespace engine {

void JoystickView::Draw(UiDrawContext& context, const UiRect& /*rect*/, const UiFrame& /*frame*/) {
    if (!pressed_ || radius_ <= 0.0f) return;
    auto faded = [&](Color c) {
        c = c * color * tint();
        // Group fading affects alpha only: a knob alpha of 0.8 under a group at 0.5 is drawn at
        // 0.4.
        c.a *= inheritedAlpha();
        return UiDrawContext::ToU32(c);
    };
    ImDrawList& list = context.list();
    const ImVec2 origin = context.ToIm(origin_);
    const ImVec2 knob = context.ToIm(knob_);
    list.AddCircleFilled(origin, radius_, faded(baseColor), 48);
    list.AddCircle(origin, radius_, faded(ringColor), 48, ringWidth);
    list.AddCircleFilled(knob, radius_ * knobRadiusFraction, faded(knobColor), 32);
    ++context.drawnGraphics;
}

}  // namespace engine
