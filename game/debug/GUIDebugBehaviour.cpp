/*
 * Shows the information panels after a run of taps in the top left corner followed by a run in the
 * top right. Update reduces touch or mouse input to plain values for CountGesture, which keeps the
 * counts and raises the shared flag that OnGUI tests before drawing. Close lowers the flag again.
 */
#include "game/debug/GUIDebugBehaviour.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugGui.h"
#include "game/debug/AdvInfoPanel.h"
#include "game/debug/ApplicationInfoPanel.h"
#include "game/debug/DebugPanelCfg.h"

namespace game {

int GUIDebugBehaviour::upperLeftClickNumCondition = DEEPISLE_DEBUG_TAPS;
int GUIDebugBehaviour::upperRightClickNumCondition = DEEPISLE_DEBUG_TAPS;

void GUIDebugBehaviour::Start() {
    // Cleared first, so a repeated Start would not draw each panel twice; the order of the pushes
    // is the order on screen.
    debugPanels.clear();
    debugPanels.push_back(std::make_unique<ApplicationInfoPanel>());
    debugPanels.push_back(std::make_unique<AdvInfoPanel>());
}

void GUIDebugBehaviour::Update() {
    const engine::Input& input = engine::Input::Current();
    // On desktop a press of the mouse counts as a tap of one finger.
    const int touches = input.TouchCount() > 0 ? input.TouchCount() : (input.PointerHeld() ? 1 : 0);
    CountGesture(engine::Time::deltaTime(), touches, input.PointerPressed(), input.PointerPosition(),
                 glm::vec2(input.ScreenSize()));
}

void GUIDebugBehaviour::CountGesture(float dt, int touches, bool began, glm::vec2 p, glm::vec2 screen) {
    nowTime += dt;
    // The time runs on whether or not anyone taps, so a sequence must fit between two resets; one
    // begun late loses its counts halfway.
    if (nowTime >= resetTime) {
        nowTime = 0.0f;
        upperLeftClickNum = 0;
        upperRightClickNum = 0;
    }
    // A tap counts only in the frame it begins and with a single finger down, so holding adds
    // nothing.
    if (touches != 1 || !began) return;
    const bool top = p.y >= screen.y - kCorner && p.y <= screen.y;
    if (!top) return;
    if (p.x >= 0.0f && p.x <= kCorner) {
        engine::Log::Info("左");
        if (upperLeftClickNum < upperLeftClickNumCondition) {
            engine::Log::Info("upperLeftClickNum{}", upperLeftClickNum);
            ++upperLeftClickNum;
        }
    } else if (p.x >= screen.x - kCorner && p.x <= screen.x) {
        engine::Log::Info("右");
        // Right taps are ignored until the left count is full, which fixes the order of the two
        // corners.
        if (upperLeftClickNum < upperLeftClickNumCondition) return;
        if (upperRightClickNum < upperRightClickNumCondition) {
            engine::Log::Info("upperRightClickNum{}", upperRightClickNum);
            ++upperRightClickNum;
        } else {
            // Opening takes one right tap more than the condition: with both conditions at 3, it
            // is three left, three right, then a fourth right.
            upperLeftClickNum = 0;
            upperRightClickNum = 0;
            DebugPanelCfg::IsShowPanel = true;
        }
    }
}

void GUIDebugBehaviour::Close() {
    DebugPanelCfg::IsShowPanel = false;
    // Taps are still counted while the overlay is open, so clearing them makes the next opening
    // need the whole sequence.
    upperLeftClickNum = 0;
    upperRightClickNum = 0;
}

void GUIDebugBehaviour::OnGUI() {
    if (!DebugPanelCfg::IsShowPanel || !engine::DebugGui::Available()) return;
    const glm::vec2 screen(engine::Input::GetScreenSize());
    engine::DebugGui::SetNextWindowPosition({0.0f, 0.0f});
    engine::DebugGui::SetNextWindowSize({std::min(900.0f, screen.x), screen.y});
    if (engine::DebugGui::BeginWindow("Debug"))
        for (auto& panel : debugPanels) panel->Gui();
    engine::DebugGui::EndWindow();
}

}  // namespace game
