// StartPanel: the start screen of a level: the game's title and a pulsing "tap to start". The first
// input of any kind starts the game at once and fades the panel away: a tap anywhere (which still
// reaches what is under it), a key, a gamepad button, or the stick moved by any hand, the bot's too.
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
    void Update() override;
    // Starts the game and hides the panel; once.
    void OnClickHidePanel();
    // Something was pressed or the stick moved this frame.
    static bool AnyInput();

    bool IsHiding() const { return hide_.IsActive(); }
    bool Started() const { return started_; }
    // A start panel is on screen and not yet dismissed: what opens over it waits.
    static bool Waiting();

private:
    void Pulse();
    engine::Tween pulse_;
    engine::Tween hide_;
    bool started_ = false;
};

}  // namespace game
