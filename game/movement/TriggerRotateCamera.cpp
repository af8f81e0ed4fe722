#include "game/movement/TriggerRotateCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PassageTally.h"
#include "game/movement/PlayerController.h"
#include "game/movement/StickmanController.h"

namespace game {

void TriggerRotateCamera::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isUsedTrigger) return;
    PlayerController* player = PlayerController::Object();
    if (!player) return;
    const CameraRotate request = transform().position().x < 0.0f ? CameraRotate::Left : CameraRotate::Right;
    const bool atDefault = CameraFollow::ChangeRotateCamera(request, true);
    engine::GameObject* destinationObject = atDefault ? defaultPoint.Get() : sidePoint.Get();
    if (!destinationObject) {
        engine::Log::Warning("TriggerRotateCamera '{}': no {} point, the miner keeps walking", gameObject().name(),
                             atDefault ? "default" : "side");
        return;
    }
    const glm::vec3 destination = destinationObject->transform().position();

    isUsedTrigger = true;
    ++PassageTally::passageUses;
    EventManager::OnTeleportInteractable.Invoke(false);
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(true);
    player->SetEnabled(false);
    PlayerController::SetSpeedRun(1.0f);

    engine::Transform& miner = player->transform();
    const glm::vec3 here = transform().position();
    const float toTrigger = glm::length(here - miner.position());
    engine::Ref<TriggerRotateCamera> self(this);
    engine::Ref<PlayerController> playerRef(player);
    engine::Tweens::Move(miner, here, 0.5f * toTrigger)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, playerRef, destination] {
            PlayerController* pc = playerRef.Get();
            if (!pc) return;
            engine::Transform& t = pc->transform();
            const float toDestination = glm::length(destination - t.position());
            const glm::vec3 look = destination - t.position();
            const glm::quat facing =
                glm::length(look) > 1e-6f ? glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0)) : t.rotation();
            engine::Tweens::Rotate(t, facing, toDestination / 5.0f);
            engine::Tweens::Move(t, destination, 0.5f * toDestination)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self, playerRef] {
                    EventManager::OnTeleportInteractable.Invoke(true);
                    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(false);
                    if (PlayerController* done = playerRef.Get()) done->SetEnabled(true);
                    if (TriggerRotateCamera* trigger = self.Get()) trigger->isUsedTrigger = false;
                });
        });
}

}  // namespace game
