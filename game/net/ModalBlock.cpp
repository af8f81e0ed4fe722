/*
 * Counts the screens that block play and switches the joystick at the edges: off on the first
 * Push, on again with the last Pop.
 */
#include "game/net/ModalBlock.h"

#include "game/movement/PlayerInput.h"

namespace game {

void ModalBlock::Push() {
    if (depth_++ == 0) {
        PlayerInput::Joystick().Release();
        PlayerInput::Joystick().SetEnabled(false);
    }
}

void ModalBlock::Pop() {
    if (depth_ == 0) return;
    if (--depth_ == 0) PlayerInput::Joystick().SetEnabled(true);
}

void ModalBlock::Reset() {
    if (depth_ > 0) PlayerInput::Joystick().SetEnabled(true);
    depth_ = 0;
}

}  // namespace game
