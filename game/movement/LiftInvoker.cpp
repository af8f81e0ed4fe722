/*
 * Calls the cabins when the miner steps in, whichever stops are open; a cabin already moving is
 * left alone.
 */
#include "game/movement/LiftInvoker.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/movement/LiftController.h"

namespace game {

void LiftInvoker::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    LiftController::FindSelectLiftFloor();
    engine::Log::Info("Lift1 invoke");
}

}  // namespace game
