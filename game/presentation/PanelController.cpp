/*
 * Initialises the panels below this object, taking in ones on inactive objects too, and counts
 * each call made.
 */
#include "game/presentation/PanelController.h"

#include "engine/core/GameObject.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

void PanelController::Start() {
    for (IEnvironmentPanel* panel : gameObject().GetComponentsInChildren<IEnvironmentPanel>(true)) {
        panel->InitPanel();
        ++initializedPanels;
    }
}

}  // namespace game
