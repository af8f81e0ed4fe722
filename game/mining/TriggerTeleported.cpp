#include "game/mining/TriggerTeleported.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/StickmanController.h"

namespace game {

void TriggerTeleported::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // On the surface first: the switch below saves, and a surface game type must be stored with a
    // surface position.
    PlayerController::SetPosition(glm::vec3(0.0f, kSurfaceY, 0.0f));
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetVelocity(glm::vec3(0.0f));
    GameController::PlayerBase(false);
    if (StickmanController* stickman = PlayerController::StickmanController()) stickman->SetIdle();
    if (LiftController::IsHaveLift()) LiftController::FindSelectLiftFloor();
}

}  // namespace game
