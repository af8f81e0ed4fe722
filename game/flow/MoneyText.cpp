/*
 * Feeds money changes into the on-screen counter; the token silences callbacks once the counter is
 * gone.
 */
#include "game/flow/MoneyText.h"

#include "game/flow/InventoryController.h"

namespace game {

void MoneyText::Start(glm::vec3 iconStartScale) {
    BeginCounter(iconStartScale);
    InventoryController::Money.SubscripeChanges([this, token = AliveToken()](const double& money) {
        if (!token.expired()) OnNumber(money);
    });
}

}  // namespace game
