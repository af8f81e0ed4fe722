// InputDriver: the run's input as a runtime module. Owns the Input state, the on-screen joystick
// and, with --input-script, the scripted replay; with --record it writes the live joystick and taps
// as an input script. The app loop feeds window events before each frame; at the start of the
// frame the script is applied, the fingers are given their roles (one steers, another presses), the UI
// is handed the pressing finger and the joystick the steering one.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchRoles.h"
#include "engine/input/VirtualJoystick.h"

namespace deepisle {

class InputDriver : public engine::RuntimeModule {
public:
    InputDriver();
    ~InputDriver() override;

    void SetScript(engine::InputScript script);
    bool ScriptFinished() const { return script_ && script_->Finished(); }
    // Opens `path` for the record; `header` becomes its first comment line. False with `error`
    // when the file cannot be written.
    bool StartRecording(const std::string& path, const std::string& header, std::string* error);

    engine::Input& input() { return input_; }
    engine::VirtualJoystick& joystick() { return joystick_; }
    const engine::TouchRoles& touchRoles() const { return roles_; }

    int Order() const override { return -1000; }
    void BeginFrame() override;
    // Records what the game read this frame, after every writer of the stick (the bot) has acted.
    void EndFrame() override;

private:
    engine::Input input_;
    engine::VirtualJoystick joystick_;
    engine::TouchRoles roles_;
    std::optional<engine::ScriptedInput> script_;
    std::ofstream record_;
    std::string recordPath_;
    glm::vec2 recordedStick_{0.0f, 0.0f};
    bool recordFailed_ = false;
};

}  // namespace deepisle
