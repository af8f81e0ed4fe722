#include "game/mining/TeleportStone.h"

#include "game/flow/InventoryController.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void TeleportStone::OnItemPathEnded() {
    GameplaySounds::OnChestItemTakeUp();
    PayNow();
}

void TeleportStone::PayRemainder() { InventoryController::TeleportStone.Value(true); }

}  // namespace game
