// PauseMenu: the back key (the phone's system back, Escape on a desktop keyboard) on the game's pause
// menu (the PausePanel of the loaded island): it opens it, steps back from its settings card and from
// its quit question, asks before quitting, and does nothing on a screen without one.
// Lives on the persistent object.
#pragma once

#include "engine/core/Behaviour.h"

namespace deepisle {

class PauseMenu : public engine::Behaviour {
public:
    void Back();
    bool IsOpen() const;
};

}  // namespace deepisle
