/*
 * Shows the income panel when a collider tagged Player enters and hides it when that collider
 * leaves; the panel is looked up on entry and the references are kept for later visits.
 */
#include "game/economy/IdleIncomeOpenPanelTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/economy/IdleIncomePanel.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

bool IdleIncomeOpenPanelTrigger::FindPanel() {
    if (!incomePanel) {
        if (auto* controller = engine::Runtime::FindFirst<PanelController>())
            if (auto* found = controller->gameObject().GetComponentInChildren<IdleIncomePanel>(true)) {
                incomePanel = engine::Ref<IdleIncomePanel>(found);
                panel = engine::Ref<ShoHidePanel>(found->gameObject().GetComponent<ShoHidePanel>());
            }
        if (!incomePanel) engine::Log::Warning("IdleIncomeOpenPanelTrigger: the scene has no idle-income panel");
    }
    return incomePanel && panel;
}

void IdleIncomeOpenPanelTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !FindPanel()) return;
    // The station is handed over before the panel is shown, because IdleIncomePanel::OnEnable runs
    // ChangeValues, which reads currentIncome.
    incomePanel->currentIncome = income;
    panel->EnableAnimation();
}

void IdleIncomeOpenPanelTrigger::OnTriggerExit(engine::Collider& other) {
    // Leaving doesn't search: without a panel reference from an earlier entry there is nothing to
    // hide.
    if (!other.CompareTag("Player") || !panel) return;
    panel->DisableAnimation();
}

}  // namespace game
