// InputDriver: the run's input as a runtime module. Owns the Input state, the on-screen joystick
// and, with --input-script, the scripted replay. The app loop feeds window events before each
// frame; at the start of the frame the script is applied and the joystick updated.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualJoystick.h"

namespace deepisle {

class InputDriver : public engine::RuntimeModule {
public:
    InputDriver();
    ~InputDriver() override;

    void SetScript(engine::InputScript script);
    bool ScriptFinished() const { return script_ && script_->Finished(); }

    engine::Input& input() { return input_; }
    engine::VirtualJoystick& joystick() { return joystick_; }

    int Order() const override { return -1000; }
    void BeginFrame() override;

private:
    engine::Input input_;
    engine::VirtualJoystick joystick_;
    std::optional<engine::ScriptedInput> script_;
};

}  // namespace deepisle
