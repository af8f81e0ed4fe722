#include "app/InputDriver.h"

#include "engine/ui/UiSystem.h"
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
    engine::UiSystem* ui = engine::Runtime::Current().FindModule<engine::UiSystem>();
    if (script_) {
        script_->Apply(engine::Runtime::Current().time().unscaledTime, input_, joystick_);
        // The app handed this frame's pointer to the UI before the script's taps landed: hand it on
        // again, or a scripted tap never presses a button.
        if (ui) ui->SetPointer({input_.PointerPosition(), input_.PointerPressed(), input_.PointerHeld(), input_.PointerReleased()});
    }
    // A press that began on a button or panel belongs to the UI, not to the stick.
    if (ui && ui->PressStartedOverUi() && !joystick_.HasScriptedValue()) return;
    joystick_.Update(input_);
}

}  // namespace deepisle
