/*
 * Opens the mine-upgrade panel while the player stands in the volume and closes it when he leaves.
 */
#include "game/economy/MineUpgradeTrigger.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/economy/MineUpgradePanel.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

// Searches on first use and keeps the result; a failed search is repeated at the next contact.
ShoHidePanel* MineUpgradeTrigger::Panel() {
    if (!panel)
        if (auto* controller = engine::Runtime::FindFirst<PanelController>(true))
            if (auto* mine = controller->gameObject().GetComponentInChildren<MineUpgradePanel>(true))
                panel = engine::Ref<ShoHidePanel>(mine->gameObject().GetComponent<ShoHidePanel>());
    return panel.Get();
}

void MineUpgradeTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (ShoHidePanel* p = Panel()) p->EnableAnimation();
}

void MineUpgradeTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A panel that is already inactive has nothing to close, so no closing animation is started on
    // it.
    if (ShoHidePanel* p = Panel(); p && p->gameObject().activeSelf()) p->DisableAnimation();
}

}  // namespace game
