#include "app/InputDriver.h"

#include "game/movement/PlayerInput.h"

namespace deepisle {

InputDriver::InputDriver() {
    engine::Input::SetCurrent(&input_);
    game::PlayerInput::SetJoystick(&joystick_);
}

InputDriver::~InputDriver() {
    game::PlayerInput::SetJoystick(nullptr);  // ~Input uninstalls the input itself
}

void InputDriver::SetScript(engine::InputScript script) { script_.emplace(std::move(script)); }

void InputDriver::BeginFrame() {
    if (script_) script_->Apply(engine::Runtime::Current().time().unscaledTime, input_, joystick_);
    joystick_.Update(input_);
}

}  // namespace deepisle
