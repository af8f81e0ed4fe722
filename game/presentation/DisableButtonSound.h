// DisableButtonSound: base of the two components that play a cue when a disabled button is released
// under the pointer (the UI sends no presses to a disabled button, so it watches the pointer itself).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class DisableButtonSound : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    bool isNotExit = false;  // the pointer is over the button

    void Awake() override;
    void Update() override;

protected:
    virtual void PlayDisabledSound() = 0;
};

}  // namespace game
