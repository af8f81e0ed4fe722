#include "app/InputDriver.h"

namespace deepisle {

InputDriver::InputDriver() { engine::Input::SetCurrent(&input_); }

InputDriver::~InputDriver() = default;  // ~Input uninstalls itself

void InputDriver::SetScript(engine::InputScript script) { script_.emplace(std::move(script)); }

void InputDriver::BeginFrame() {
    if (script_) script_->Apply(engine::Runtime::Current().time().unscaledTime, input_, joystick_);
    joystick_.Update(input_);
}

}  // namespace deepisle
