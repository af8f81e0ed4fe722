/*
 * Opens the next floor for the listed lifts when the miner reaches the matching trigger.
 */
#include "game/movement/FloorOpenTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/movement/LiftController.h"

namespace game {

void FloorOpenTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // With two floors counted, only number 3 passes.
    if (floorNumberOpen != LiftController::CounterOpensFloor() + 1) return;
    LiftController::OpenNewFloor();
    engine::Log::Info("{} and {}\nNew floor open Lift1", LiftController::CounterOpensFloor(), floorNumberOpen);
}

}  // namespace game
