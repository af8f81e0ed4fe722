// VectorIcon: a small flat picture drawn from lines and shapes at any size (speaker, vibrating phone,
// pause bars, gear, cross, tick, and the game's things: pick, oil tank, oil drop, gem, coin, teleport
// stone, power, speed, video, oil station, a hand pointing down), in its colour with its details in a darker shade of
// it (or in `detail` when that is set), centred in its rectangle. Drawn by the UiSystem like any graphic; not a raycast
// target, so the button under it takes the press.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

enum class IconShape {
    Speaker,
    SpeakerOff,
    Vibration,
    VibrationOff,
    Pause,
    Gear,
    Cross,
    Tick,
    Play,
    Globe,
    Pick,
    Tank,
    Oil,
    Gem,
    Coin,
    TeleportStone,
    Power,
    Speed,
    Video,
    IdleStation,
    Hand,
};

class VectorIcon : public Graphic {
public:
    VectorIcon() { raycastTarget = false; }
    IconShape shape = IconShape::Pause;
    // Stroke width as a share of the icon's size.
    float stroke = 0.09f;
    // The colour of the details; clear means a darker shade of the icon's colour.
    Color detail = Color(0.0f, 0.0f, 0.0f, 0.0f);

    void Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) override;
};

}  // namespace engine
