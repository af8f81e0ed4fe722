// ModalHold: one screen's share of the modal block, taken while the screen is up and given back
// when it closes or is destroyed, so a screen can never hold the joystick twice or forever.
#pragma once

#include "game/net/ModalBlock.h"

namespace game {

class ModalHold {
public:
    ModalHold() = default;
    ModalHold(const ModalHold&) = delete;
    ModalHold& operator=(const ModalHold&) = delete;
    ~ModalHold() { Release(); }

    void Take() {
        if (!held_) ModalBlock::Push();
        held_ = true;
    }
    void Release() {
        if (held_) ModalBlock::Pop();
        held_ = false;
    }
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace game
