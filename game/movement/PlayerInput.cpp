/*
 * Sends stick reads and scripted writes to the installed joystick, or to a default one when none
 * is installed.
 */
#include "game/movement/PlayerInput.h"

#include "engine/input/Input.h"

namespace game {

namespace {
// Looked up on each call, so a newly installed stick takes effect at once.
engine::VirtualJoystick* installed = nullptr;

engine::VirtualJoystick& DefaultStick() {
    static engine::VirtualJoystick stick;
    return stick;
}
}  // namespace

engine::VirtualJoystick& PlayerInput::Joystick() { return installed ? *installed : DefaultStick(); }

void PlayerInput::SetJoystick(engine::VirtualJoystick* joystick) { installed = joystick; }

void PlayerInput::SetScripted(float horizontal, float vertical) {
    engine::VirtualJoystick& stick = Joystick();
    stick.SetScriptedValue(horizontal, vertical);
    // Updates immediately, so the scripted value is readable without waiting for the next frame.
    stick.Update(engine::Input::Current());
}

void PlayerInput::Release() {
    engine::VirtualJoystick& stick = Joystick();
    stick.Release();
    stick.Update(engine::Input::Current());
}

}  // namespace game
