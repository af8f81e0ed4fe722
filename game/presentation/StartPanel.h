// StartPanel: the tap-to-start screen of a level: its text pulses until the button is pressed, then
// the game starts at once and the panel fades away.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class StartPanel : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::RectTransform> textRectTransform;
    bool isScale = false;

    void Awake() override;
    // Bound to the panel's button.
    void OnClickHidePanel();

    bool IsHiding() const { return hide_.IsActive(); }

private:
    void Pulse();
    engine::Tween pulse_;
    engine::Tween hide_;
};

}  // namespace game
