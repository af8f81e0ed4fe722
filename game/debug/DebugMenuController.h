// DebugMenuController: the testers' cheats (on the debug menu): raise the pick and tank levels, add
// money, switch the ground blocks' trigger boxes, end the level, wipe all progress; with the camera
// panel beside them. Drawn in the GUI pass while the menu is open.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class DebugMenuController : public engine::Behaviour {
public:
    bool groundCollider = true;  // the toggle's state

    static void PickLevel(int count);
    static void BalonLevel(int count);
    static void AddMoney(int count);
    void ChangeGroundCollider();
    static void SkipLevel();
    static void ClearPrefs();

    void OnGUI() override;
};

}  // namespace game
