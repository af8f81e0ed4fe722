// PlayerInput: the one on-screen joystick every movement class reads. The app installs the stick
// it updates each frame; until then a process-wide stick (0 at rest) stands in, which tests drive
// with SetScriptedValue followed by Update.
#pragma once

#include "engine/input/VirtualJoystick.h"

namespace game {

class PlayerInput {
public:
    // The installed stick, or the process-wide default one.
    static engine::VirtualJoystick& Joystick();
    // nullptr restores the default stick. The caller keeps ownership and uninstalls before freeing it.
    static void SetJoystick(engine::VirtualJoystick* joystick);

    static float Horizontal() { return Joystick().Horizontal(); }
    static float Vertical() { return Joystick().Vertical(); }

    // Holds a scripted value on the current stick and applies it at once (tests, bots).
    static void SetScripted(float horizontal, float vertical);
    static void Release();
};

}  // namespace game
