// ScriptedInput: replays an InputScript into Input and the VirtualJoystick, for repeatable runs. Owned
// by the app when `--input-script` is given; Apply runs once per frame after Input::BeginFrame and the
// SDL events, before VirtualJoystick::Update.
#pragma once

#include "engine/input/InputScript.h"

#include <glm/vec2.hpp>

#include <cstddef>

namespace engine {

class Input;
class VirtualJoystick;

class ScriptedInput {
public:
    explicit ScriptedInput(InputScript script);

    // Applies every event whose time has come: an event at t acts on the first frame whose game time
    // is >= t (within a microsecond, so an accumulated frame clock loses no frame to rounding). A
    // joystick event holds its value until the next one; a tap presses the pointer this frame and
    // releases it on the next. A tap that comes due while the previous one is still being released
    // waits one frame, and the events after it wait with it so the order is kept.
    void Apply(double gameTime, Input& input, VirtualJoystick& joystick);

    // All events applied and the last tap released.
    bool Finished() const;
    size_t AppliedCount() const { return next_; }

private:
    InputScript script_;
    size_t next_ = 0;
    bool tapHeld_ = false;
    glm::vec2 tapPosition_{0.0f, 0.0f};
};

}  // namespace engine
