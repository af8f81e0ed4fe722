// ModalPanel: a screen panel that, while it is up, takes every press below it: a dim over the whole
// screen catches them, the on-screen joystick's included, and only the panel's own buttons, drawn
// over the dim, take theirs. Keys and the gamepad still walk the miner: the dock's offer comes up as
// he walks by, and walking on must still take him off it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class ModalPanel : public engine::Behaviour {
public:
    // Makes `panel` modal: a dim behind its sheet, out to every edge of the screen wherever the
    // sheet sits.
    static ModalPanel& Add(engine::GameObject& panel);
};

}  // namespace game
