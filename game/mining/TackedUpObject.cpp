/*
 * Hides the bundle after the base class has detached and launched its item.
 */
#include "game/mining/TackedUpObject.h"

#include "engine/core/GameObject.h"

namespace game {

void TackedUpObject::OpenChestAnimation() {
    if (isUsedChest) return;
    TrolleysController::OpenChestAnimation();
    gameObject().SetActive(false);
}

}  // namespace game
