// ModalPanel: a screen panel that, while it is up, takes every input below it: a dim over the whole
// screen catches every press, and the miner's joystick (keys and gamepad included) reads nothing.
// The panel's own buttons, drawn over the dim, still take their presses.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/net/ModalHold.h"

namespace game {

class ModalPanel : public engine::Behaviour {
public:
    // Makes `panel` modal: a dim behind its sheet, out to every edge of the screen wherever the
    // sheet sits, and the joystick held while it is active.
    static ModalPanel& Add(engine::GameObject& panel);

    void OnEnable() override { hold_.Take(); }
    void OnDisable() override { hold_.Release(); }

private:
    ModalHold hold_;
};

}  // namespace game
