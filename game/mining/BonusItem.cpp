#include "game/mining/BonusItem.h"

#include "game/flow/InventoryController.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void BonusItem::OnEndMoveUp() {
    GameplaySounds::OnChestItemFalling();
    ChestItem::OnEndMoveUp();
}

void BonusItem::OnItemPathEnded() {
    GameplaySounds::OnChestItemTakeUp();
    PayNow();
}

void BonusItem::PayRemainder() {
    // The charge first: the button that the unlocked flag shows reads the count at once.
    if (Kind() == BoosterType::Power) {
        InventoryController::PowerBonus.Value(InventoryController::PowerBonus.Value() + 1);
        InventoryController::OpenPower.Value(true);
    } else {
        InventoryController::SpeedBonus.Value(InventoryController::SpeedBonus.Value() + 1);
        InventoryController::OpenSpeed.Value(true);
    }
}

}  // namespace game
