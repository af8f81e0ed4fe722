// ModalPanel: a screen panel that, while it is up, takes every press below it: a dim over the whole
// screen catches them, the on-screen joystick's included, and only the panel's own buttons, drawn
// over the dim, take theirs. Keys and the gamepad still walk the miner: the dock's offer comes up as
// he walks by, and walking on must still take him off it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ModalPanel : public engine::Behaviour {
public:
    // Makes `panel` modal: a dim behind its sheet, out to every edge of the screen wherever the
    // sheet sits.
    static ModalPanel& Add(engine::GameObject& panel);

    // The panel is going: the dim goes at once, so a press while the sheet still folds away (the
    // voyage's tap to skip) is not caught by it. It comes back the next time the panel opens.
    void Lift();

    void OnEnable() override;

    engine::Ref<engine::GameObject> dim;
};

}  // namespace game
