#include "app/InputDriver.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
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

bool InputDriver::StartRecording(const std::string& path, const std::string& header, std::string* error) {
    record_.open(path, std::ios::out | std::ios::trunc);
    if (!record_) {
        if (error) *error = fmt::format("cannot write the record '{}': {}", path, std::strerror(errno));
        return false;
    }
    recordPath_ = path;
    record_ << "# " << header << "\n";
    record_.flush();
    if (!record_) {
        // Some files open for writing and then take nothing (/proc/version).
        if (error) *error = fmt::format("cannot write the record '{}': {}", path, std::strerror(errno ? errno : EIO));
        record_.close();
        return false;
    }
    return true;
}

void InputDriver::BeginFrame() {
    if (script_) script_->Apply(engine::Runtime::Current().time().unscaledTime, input_, joystick_);
    engine::UiSystem* ui = engine::Runtime::Current().FindModule<engine::UiSystem>();
    // A finger steers only where the stick may start: the lower screen, off every button and panel.
    const float height = static_cast<float>(input_.ScreenSize().y);
    roles_.Update(input_, [&](glm::vec2 at) {
        return joystick_.Enabled() && at.y <= joystick_.Settings().activeFraction * height &&
               !(ui && ui->IsScreenPointOverUi(at));
    });
    // The UI reads its finger after the script has pressed it, so a scripted tap reaches buttons and
    // panels exactly as a finger or a mouse press does.
    if (ui) ui->SetPointer(roles_.Press());
    joystick_.Update(input_, roles_.Steer());
}

void InputDriver::EndFrame() {
    if (!record_.is_open() || recordFailed_) return;
    // Times as the replay reads them: an event at t acts on the first frame whose time reaches t.
    const double now = engine::Runtime::Current().time().unscaledTime;
    if (input_.PointerPressed()) {
        const glm::vec2 screen = input_.ScreenSize();
        if (screen.x > 0 && screen.y > 0) {
            const glm::vec2 at = glm::clamp(input_.PointerPosition() / screen, glm::vec2(0.0f), glm::vec2(1.0f));
            record_ << fmt::format("{:.17g} tap {:.9g} {:.9g}\n", now, at.x, at.y);
        }
    }
    const glm::vec2 stick = joystick_.Value();
    if (stick != recordedStick_) {
        record_ << fmt::format("{:.17g} {:.9g} {:.9g}\n", now, stick.x, stick.y);
        recordedStick_ = stick;
    }
    record_.flush();  // a run that dies still leaves its input behind
    if (!record_) {
        recordFailed_ = true;
        engine::Log::Error("InputDriver: writing the record '{}' failed; it stops here", recordPath_);
    }
}

}  // namespace deepisle
