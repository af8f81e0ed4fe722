/*
 * Opens once when the player walks in, then releases the item it holds, if there is one.
 */
#include "game/mining/TrolleysController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/mining/ChestItem.h"

namespace game {

void TrolleysController::OnTriggerEnter(engine::Collider& other) {
    if (isUsedChest || !other.gameObject().CompareTag("Player")) return;
    OpenChestAnimation();
}

void TrolleysController::OpenChestAnimation() {
    if (isUsedChest) return;
    MarkOpened();
    SpawnItem();
}

void TrolleysController::SpawnItem() {
    ChestItem* own = item.Get();
    if (!own) return;
    // Detached first with its world pose kept, so hiding the container afterwards does not hide
    // the item too.
    own->transform().SetParent(nullptr, true);
    own->gameObject().SetActive(true);
    own->StartMoveObject(true);
}

}  // namespace game
