/*
 * Passes the total gem count to the counter whenever the gem holder reports a change.
 */
#include "game/flow/GemText.h"

#include "game/flow/InventoryController.h"

namespace game {

void GemText::Start(glm::vec3 iconStartScale) {
    BeginCounter(iconStartScale);
    // The token guards the captured pointer: once it has expired, the callback does nothing.
    InventoryController::Gems.SubscripeChanges([this, token = AliveToken()](const std::vector<int32_t>&) {
        if (!token.expired()) OnNumber(InventoryController::CountGems());
    });
}

}  // namespace game
