// VectorIcon: a small flat picture drawn from lines and shapes at any size (speaker, vibrating phone,
// pause bars, gear, cross, tick), in its colour, centred in its rectangle. Drawn by the UiSystem like
// any graphic; not a raycast target, so the button under it takes the press.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

enum class IconShape { Speaker, SpeakerOff, Vibration, VibrationOff, Pause, Gear, Cross, Tick, Play, Globe };

class VectorIcon : public Graphic {
  public:
    VectorIcon() { raycastTarget = false; }
    IconShape shape = IconShape::Pause;
    // Stroke width as a share of the icon's size.
    float stroke = 0.09f;

    void Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) override;
};

}  // namespace engine
