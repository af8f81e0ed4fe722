#include "game/movement/MineLiftController.h"

#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/OnPlayerTrigger.h"
#include "game/movement/PassageTally.h"
#include "game/movement/PlayerController.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StickmanController.h"

namespace game {

void MineLiftController::Start() {
    // The callbacks capture a Ref and resolve it when they fire, so an event raised after this
    // lift is gone does nothing.
    engine::Ref<MineLiftController> self(this);
    if (game::OnPlayerTrigger* boarding = trigger.Get()) {
        const int id = boarding->OnPlayer.Add([self](engine::Collider* other) {
            if (MineLiftController* lift = self.Get()) lift->OnPlayerTrigger(other);
        });
        // The source is kept beside the id because OnDestroy needs both to remove the handler, and
        // the source may be destroyed first.
        subscriptions_.emplace_back(boarding, id);
    }
    for (const auto& invoker : liftInvokers)
        if (game::OnPlayerTrigger* button = invoker.Get()) {
            const int id = button->OnPlayer.Add([self](engine::Collider*) {
                if (MineLiftController* lift = self.Get()) lift->CallCabin();
            });
            subscriptions_.emplace_back(button, id);
        }
}

void MineLiftController::OnDestroy() {
    for (auto& [source, id] : subscriptions_)
        if (game::OnPlayerTrigger* t = source.Get()) t->OnPlayer.Remove(id);
    subscriptions_.clear();
}

// A null collider clears the flag and any other sets it; the collider itself is not examined.
void MineLiftController::OnPlayerTrigger(engine::Collider* other) { isPlayer = other != nullptr; }

glm::vec3 MineLiftController::StopPosition(int index) const {
    engine::GameObject* stop = index >= 0 && index < static_cast<int>(floorPoint.size())
                                   ? floorPoint[static_cast<size_t>(index)].Get()
                                   : nullptr;
    return stop ? stop->transform().position() : transform().position();
}

// Scans from the top and quits at the first stop farther away than the best so far, which relies
// on the stops being in order along the shaft. With stops at y 0, -3 and -6 and a position at -4,
// the distances 4, 1, 2 give index 1. A tie goes to the later stop, and an empty list gives -1.
int MineLiftController::NearestStop(const glm::vec3& position) const {
    float best = FLT_MAX;
    int result = -1;
    for (int i = 0; i < static_cast<int>(floorPoint.size()); ++i) {
        const float distance = glm::length(position - StopPosition(i));
        if (distance > best) break;
        best = distance;
        result = i;
    }
    return result;
}

// The cabin jumps rather than travels, and only its height changes. A call during a trip is
// dropped, since it would fight the running tween.
void MineLiftController::CallCabin() {
    engine::GameObject* box = cabin.Get();
    if (!box || isMove) return;
    const int index = NearestStop(PlayerController::Position());
    if (index < 0) {
        engine::Log::Warning("#STAIRS mine lift '{}' has no stops", gameObject().name());
        return;
    }
    const glm::vec3 stop = StopPosition(index);
    glm::vec3 at = box->transform().position();
    at.y = stop.y;
    box->transform().SetPosition(at);
}

void MineLiftController::Update() {
    if (isPlayer && !isMove && std::abs(PlayerInput::Vertical()) > kThreshold) SelectNextFloor();
}

bool MineLiftController::SelectNextFloor() {
    engine::GameObject* box = cabin.Get();
    PlayerController* player = PlayerController::Object();
    if (!box || !player) return false;
    const int thisIndex = NearestStop(box->transform().position());
    if (thisIndex < 0) return false;
    const int nextIndex = PlayerInput::Vertical() > 0.0f ? thisIndex - 1 : thisIndex + 1;
    if (nextIndex < 0 || nextIndex >= static_cast<int>(floorPoint.size())) return false;

    isMove = true;
    ++PassageTally::mineLiftRides;
    if (changeCameraBase && thisIndex == 0 && nextIndex == 1) GameController::PlayerMine();
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(true);
    const float m = PlayerController::Multiply();
    engine::Transform& miner = player->transform();
    const glm::vec3 walkIn = PlayerController::BeginLiftWalkIn(transform().position());
    engine::Ref<MineLiftController> self(this);
    engine::Tweens::Move(miner, walkIn, glm::length(walkIn - miner.position()) / m)
        .OnComplete([self, thisIndex, nextIndex] {
            if (MineLiftController* lift = self.Get()) lift->Board(thisIndex, nextIndex);
        });
    return true;
}

void MineLiftController::Board(int thisIndex, int nextIndex) {
    PlayerController* player = PlayerController::Object();
    engine::GameObject* box = cabin.Get();
    // The miner or the cabin may have vanished during the walk-in; isMove is released here or the
    // lift would refuse input for good.
    if (!player || !box) {
        isMove = false;
        PlayerController::SetLiftMovement(false);
        return;
    }
    const float m = PlayerController::Multiply();
    engine::Transform& miner = player->transform();
    // As a child of the cabin he rides along, so only the cabin needs a travel tween.
    miner.SetParent(&box->transform());
    if (StickmanController* stick = PlayerController::StickmanController()) {
        stick->SetSpeedMoveValue(0.0f);
        stick->SetIdle();
    }
    engine::Ref<engine::GameObject> minerRef(&miner.gameObject());
    engine::Tweens::Rotate(miner, glm::vec3(0.0f, 180.0f, 0.0f), 0.15f / m).OnComplete([minerRef] {
        if (engine::GameObject* go = minerRef.Get()) CameraFollow::SetParent(&go->transform());
    });
    // A speed of 0.01 or less is replaced by 1, which keeps the division below from giving an
    // endless trip.
    const float speed = GameSettings::Data().LiftSpeed() > 0.01f ? GameSettings::Data().LiftSpeed() : 1.0f;
    // A speed of 1 covers 3 units per second: stops 6 apart give d = 2, so 2 seconds at m = 1.
    const float d = glm::length(StopPosition(thisIndex) - StopPosition(nextIndex)) / 3.0f;
    engine::Ref<MineLiftController> self(this);
    engine::Tweens::MoveAxis(box->transform(), engine::TweenAxis::Y, StopPosition(nextIndex).y, d / speed / m)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, thisIndex, nextIndex] {
            MineLiftController* lift = self.Get();
            if (!lift) return;
            // Input still held on arrival chains straight into the next trip, with the miner left
            // parented and kinematic. At an end stop SelectNextFloor refuses and the trip closes
            // normally.
            if (std::abs(PlayerInput::Vertical()) > kThreshold) {
                lift->isMove = false;
                if (lift->SelectNextFloor()) return;
            }
            lift->CompliteLiftMovement(thisIndex, nextIndex);
        });
}

void MineLiftController::CompliteLiftMovement(int thisIndex, int nextIndex) {
    EventManager::OnTeleportInteractable.Invoke(true);
    CameraFollow::SetDefaultParent();
    // Mirrors the PlayerMine call in SelectNextFloor: only the step from stop 1 to stop 0 returns
    // the game to the surface.
    if (nextIndex == 0 && thisIndex == 1 && changeCameraBase) GameController::PlayerBase(true);
    isMove = false;
    PlayerController::SetLiftMovement(false);
    if (PlayerController* player = PlayerController::Object()) {
        engine::Transform& miner = player->transform();
        if (engine::GameObject* box = cabin.Get())
            if (miner.parent() == &box->transform()) miner.SetParent(nullptr);
    }
    // Physics takes over last, once he is no longer a child of the cabin.
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(false);
}

}  // namespace game
