#include "app/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/ui/DebugGui.h"

namespace deepisle {

void PauseMenu::Toggle() {
    open_ = !open_;
    if (open_) {
        timeScaleBefore_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    } else {
        engine::Time::SetTimeScale(timeScaleBefore_);
    }
}

void PauseMenu::OnGUI() {
    if (!open_) return;
    engine::DebugGui::SetNextWindowPosition({40.0f, 40.0f});
    if (engine::DebugGui::BeginWindow("Paused")) {
        if (engine::DebugGui::Button("Resume")) Toggle();
        if (engine::DebugGui::Button("Quit")) engine::Application::Quit();
    }
    engine::DebugGui::EndWindow();
}

}  // namespace deepisle
