#include "game/movement/MainTriggerMine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"

namespace game {

// After an exit upwards the target is the trigger itself; otherwise it is the down point, or the
// trigger again when none is set.
glm::vec3 MainTriggerMine::GetTargetPoint() const {
    if (lastVectorMovement > 0.0f) return transform().position();
    if (engine::GameObject* down = downPoint.Get()) return down->transform().position();
    return transform().position();
}

engine::GameObject* MainTriggerMine::TriggerObject() const { return &gameObject(); }

void MainTriggerMine::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Walking in from the surface, a registration left from the mine (he walked through this shaft's
    // foot, then rode, climbed or teleported up some other way) is stale: it would turn him away at
    // the mouth and let him walk into the open shaft.
    if (GameController::GetGameType() == GameType::Base && !PlayerController::Climb() &&
        !PlayerController::isAnimStairs() && PlayerController::GetLastTrigger() == this)
        PlayerController::ResetLastTrigger();
    if (PlayerController::isAnimStairs() || PlayerController::GetLastTrigger() == this) return;
    if (!PlayerController::Climb() && GameController::GetGameType() == GameType::Base &&
        PlayerInput::Vertical() < 0.0f) {
        lastVectorMovement = -1.0f;
        PlayerController::StartMoveToStairs(transform(), -1.0f);
        GameController::PlayerMine();
    } else if (PlayerController::Climb()) {
        lastVectorMovement = 1.0f;
        if (engine::GameObject* exit = exitPoint.Get()) {
            PlayerController::StartMoveToStairs(exit->transform(), 2.0f);
        } else {
            engine::Log::Warning("#STAIRS shaft '{}' has no exit point; the miner steps out here", gameObject().name());
            PlayerController::StartMoveToStairs(transform(), 2.0f);
        }
        GameController::PlayerBase(true);
    }
    PlayerController::OnTriggerStair(this);
}

void MainTriggerMine::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Leaving the volume while in the mine does not reset the last trigger.
    if (GameController::GetGameType() == GameType::Base) PlayerController::ResetLastTrigger();
}

}  // namespace game
