// PauseMenu: the desktop's Escape key on the game's pause menu (the PausePanel of the loaded island):
// it opens and closes it, steps back from its settings card, and does nothing on a screen without one.
// Lives on the persistent object.
#pragma once

#include "engine/core/Behaviour.h"

namespace deepisle {

class PauseMenu : public engine::Behaviour {
public:
    void Toggle();
    bool IsOpen() const;
};

}  // namespace deepisle
