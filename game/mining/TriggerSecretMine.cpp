#include "game/mining/TriggerSecretMine.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"
#include "game/mining/FindsTally.h"
#include "game/mining/SecretFloorObject.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StickmanController.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/WorldSounds.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void TriggerSecretMine::Start() {
    collider = engine::Ref<engine::Collider>(gameObject().GetComponent<engine::Collider>());
}

void TriggerSecretMine::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    isPlayer = true;
    if (LiftController::IsHaveLift()) LiftController::FindSelectLiftFloor();
}

void TriggerSecretMine::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) isPlayer = false;
}

void TriggerSecretMine::Update() {
    const float up = PlayerInput::Vertical();
    // After an arrival the stick must first drop to 0.7 or below; otherwise a stick still held up
    // would send him straight back.
    if (waitRelease_) {
        if (up <= kJoystickUp) waitRelease_ = false;
        return;
    }
    if (isStartTeleport || transporting_ || !isPlayer || up <= kJoystickUp) return;
    if (!exitPoint) {
        engine::Log::Warning("TriggerSecretMine {}: a passage without another end", gameObject().name());
        // Reuses the release rule so that a held stick logs the warning once per push, not once
        // per frame.
        waitRelease_ = true;
        return;
    }
    StartTransport();
}

void TriggerSecretMine::StartTransport() {
    PlayerController* player = PlayerController::Object();
    if (!player) return;
    isStartTeleport = true;
    transporting_ = true;
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    EventManager::OnTeleportInteractable.Invoke(false);
    // Kinematic while the tweens move him, so that physics does not pull against them; Rigidbody
    // control returns at the end of the other end's walk out.
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(true);
    player->SetEnabled(false);
    if (StickmanController* stickman = PlayerController::StickmanController()) stickman->SetSpeedMoveValue(1.0f);

    engine::Transform& miner = player->transform();
    // Half a second per unit of distance keeps the pace even: a miner 3 units away takes 1.5
    // seconds.
    const float d = glm::distance(miner.position(), transform().position()) * 0.5f;
    engine::Ref<TriggerSecretMine> self(this);
    engine::Tweens::Rotate(miner, glm::quat(1, 0, 0, 0), d);
    engine::Tweens::Move(miner, transform().position(), d).SetEase(engine::Ease::InOutSine).OnComplete([self] {
        TriggerSecretMine* t = self.Get();
        PlayerController* p = PlayerController::Object();
        if (!t || !p) {
            transporting_ = false;
            return;
        }
        // Without an inner point the end's own position serves, which makes this second leg close
        // to instant.
        const glm::vec3 inside =
            t->pointAnimation ? t->pointAnimation->transform().position() : t->transform().position();
        const float d2 = glm::distance(p->transform().position(), inside) * 0.5f;
        WorldSounds::OnEnterTeleport();
        ScreenFader::Fade(d2);
        engine::Tweens::Move(p->transform(), inside, d2).SetEase(engine::Ease::Linear).OnComplete([self] {
            TriggerSecretMine* end = self.Get();
            if (!end) {
                transporting_ = false;
                return;
            }
            end->isStartTeleport = false;
            // Cleared by hand, since the collider was switched off with the miner still inside and
            // he is now leaving through the other end.
            end->isPlayer = false;
            if (engine::Collider* c = end->collider.Get()) c->SetEnabled(true);
            if (TriggerSecretMine* other = end->exitPoint.Get()) other->Arrive();
        });
    });
}

void TriggerSecretMine::Arrive() {
    PlayerController* player = PlayerController::Object();
    if (!player) {
        transporting_ = false;
        return;
    }
    engine::Transform& miner = player->transform();
    const glm::vec3 from = pointAnimation ? pointAnimation->transform().position() : transform().position();
    miner.SetPosition(from);
    glm::vec3 facing = transform().position() - from;
    // Height is dropped so he turns only sideways. With no inner point the vector is zero and
    // gives no direction, so the turn is skipped.
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-4f) miner.LookAt(from + facing);
    waitRelease_ = true;
    // Counts arrivals at an end that sits under a secret floor, repeat visits included; an end
    // outside one adds nothing.
    if (gameObject().GetComponentInParent<SecretFloorObject>()) ++FindsTally::secretFloorsVisited;
    StartCoroutine(ArriveNextFrame());
}

engine::Routine TriggerSecretMine::ArriveNextFrame() {
    co_await engine::NextFrame{};
    PlayerController* player = PlayerController::Object();
    if (!player) {
        transporting_ = false;
        co_return;
    }
    const float d = glm::distance(player->transform().position(), transform().position()) * 0.5f;
    ScreenFader::Unfade(d);
    engine::Tweens::Move(player->transform(), transform().position(), d).SetEase(engine::Ease::Linear).OnComplete([] {
        transporting_ = false;
        EventManager::OnTeleportInteractable.Invoke(true);
        if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(false);
        if (PlayerController* p = PlayerController::Object()) p->SetEnabled(true);
    });
}

}  // namespace game
