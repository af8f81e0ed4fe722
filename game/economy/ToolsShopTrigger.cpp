/*
 * Shows the tools panel while the player is in the volume. Both trigger events fetch it through
 * Panel(), which keeps the first one found, and do nothing if there is none.
 */
#include "game/economy/ToolsShopTrigger.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/economy/ToolsPanel.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

ShoHidePanel* ToolsShopTrigger::Panel() {
    if (!panel)
        if (auto* controller = engine::Runtime::FindFirst<PanelController>(true))
            if (auto* tools = controller->gameObject().GetComponentInChildren<ToolsPanel>(true))
                panel = engine::Ref<ShoHidePanel>(tools->gameObject().GetComponent<ShoHidePanel>());
    return panel.Get();
}

void ToolsShopTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (ShoHidePanel* p = Panel()) {
        // The parent is switched on before the animation starts, since an inactive parent would
        // keep the panel hidden.
        if (engine::Transform* holder = p->transform().parent()) holder->gameObject().SetActive(true);
        p->EnableAnimation();
    }
}

void ToolsShopTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A panel that is already switched off gets no hide animation.
    if (ShoHidePanel* p = Panel(); p && p->gameObject().activeSelf()) p->DisableAnimation();
}

}  // namespace game
