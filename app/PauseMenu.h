// PauseMenu: the desktop pause menu (Escape). Freezes game time and offers resume and quit;
// quitting goes through the same quit path as closing the window, so the game saves first.
// Lives on the persistent object; drawn in the GUI pass.
#pragma once

#include "engine/core/Behaviour.h"

namespace deepisle {

class PauseMenu : public engine::Behaviour {
public:
    void Toggle();
    bool IsOpen() const { return open_; }
    void OnGUI() override;

private:
    bool open_ = false;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace deepisle
