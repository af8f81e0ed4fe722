/*
 * Plays the pick-up sound and asks for payment when the item's path ends; paying sets an ownership
 * flag rather than adding to a count.
 */
#include "game/mining/TeleportStone.h"

#include "engine/core/Log.h"
#include "game/flow/InventoryController.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void TeleportStone::OnItemPathEnded() {
    GameplaySounds::OnChestItemTakeUp();
    PayNow();
}

void TeleportStone::PayRemainder() {
    engine::Log::Info("Finds: the teleport stone is the miner's");
    InventoryController::TeleportStone.Value(true);
}

}  // namespace game
