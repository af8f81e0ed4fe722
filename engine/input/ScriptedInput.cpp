#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

namespace {
constexpr double kTimeTolerance = 1e-6;
}

ScriptedInput::ScriptedInput(InputScript script) : script_(std::move(script)) {}

bool ScriptedInput::Finished() const { return next_ >= script_.Events().size() && !tapHeld_; }

void ScriptedInput::Apply(double gameTime, Input& input, VirtualJoystick& joystick) {
    bool pointerBusy = false;
    if (tapHeld_) {
        input.InjectPointer(false, tapPosition_);
        tapHeld_ = false;
        pointerBusy = true;
    }
    const auto& events = script_.Events();
    while (next_ < events.size() && events[next_].time <= gameTime + kTimeTolerance) {
        const InputScriptEvent& event = events[next_];
        if (event.type == InputScriptEvent::Type::Tap) {
            // Two taps at 1.0 press on the first and third due frames, with the release between
            // them.
            if (pointerBusy) break;
            const glm::vec2 screen = input.ScreenSize();
            tapPosition_ = {event.x * screen.x, event.y * screen.y};
            input.InjectPointer(true, tapPosition_);
            tapHeld_ = true;
            pointerBusy = true;
        } else {
            joystick.SetScriptedValue(event.x, event.y);
        }
        ++next_;
    }
}

}  // namespace engine
