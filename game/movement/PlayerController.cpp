#include "game/movement/PlayerController.h"

#include "game/mining/FindsTally.h"

#include "game/flow/EventManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameController.h"
#include "game/mining/MinerGround.h"
#include "game/movement/PlayerInput.h"
#include "game/movement/StickmanController.h"

namespace game {

using engine::RigidbodyConstraints;

// ---- static accessors ------------------------------------------------------------------------

glm::vec3 PlayerController::Position() {
    // Without an instance the result is the origin, which a caller cannot tell from a real
    // position there.
    PlayerController* self = Instance();
    return self ? self->transform().position() : glm::vec3(0.0f);
}

void PlayerController::SetPosition(const glm::vec3& position) {
    if (PlayerController* self = Instance()) self->transform().SetPosition(position);
}

engine::Rigidbody* PlayerController::Rigidbody() {
    // Goes through Motor(), so merely asking for the body can build the motor and even add a
    // Rigidbody.
    PlayerController* self = Instance();
    return self ? self->Motor().rigidbody() : nullptr;
}

game::StickmanController* PlayerController::StickmanController() {
    PlayerController* self = Instance();
    if (!self) return nullptr;
    if (!self->stickmanController)
        self->stickmanController = self->gameObject().GetComponent<game::StickmanController>();
    return self->stickmanController.Get();
}

float PlayerController::Multiply() {
    PlayerController* self = Instance();
    return self ? self->multiplySpeed : 1.0f;
}

void PlayerController::SetMultiply(float value) {
    PlayerController* self = Instance();
    if (!self) return;
    // Written as a negated comparison so that NaN fails too. Tween durations are divided by this
    // multiplier, so a zero accepted here would make them infinite.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        engine::Log::Warning("PlayerController: speed multiplier {} ignored, keeping {}", value, self->multiplySpeed);
        return;
    }
    self->multiplySpeed = value;
    // Reached only by accepted values, so mining does not pick up a multiplier the miner refused.
    MinerGround::MultiplySpeed(value);
}

bool PlayerController::Climb() {
    PlayerController* self = Instance();
    return self && self->isClimb;
}

bool PlayerController::isAnimStairs() {
    PlayerController* self = Instance();
    // Covers the shaft sequence only; a stairway trip is held in StairAnimation and is not seen
    // here.
    return self && self->startStairs.IsActive();
}

IStairTrigger* PlayerController::GetLastTrigger() {
    PlayerController* self = Instance();
    return self ? self->lastTrigger.Get() : nullptr;
}

void PlayerController::ResetLastTrigger() {
    if (PlayerController* self = Instance()) self->lastTrigger.Reset();
}

bool PlayerController::LiftMovement() {
    PlayerController* self = Instance();
    return self && self->isLiftMovement;
}

void PlayerController::SetLiftMovement(bool value) {
    if (PlayerController* self = Instance()) self->isLiftMovement = value;
}

void PlayerController::SetSpeedRun(float speed) {
    // Sets the stickman's move value and leaves speedRun, the factor used for the body's movement,
    // unchanged.
    if (game::StickmanController* stick = StickmanController()) stick->SetSpeedMoveValue(speed);
}

void PlayerController::StartMoveToStairs(engine::Transform& stairs, float offset) {
    if (PlayerController* self = Instance()) self->RunMoveToStairs(stairs, offset);
}

void PlayerController::StartAnimToPoint(const glm::vec3& stairs, float offset) {
    if (PlayerController* self = Instance()) self->RunAnimToPoint(stairs, offset);
}

void PlayerController::OnTriggerStair(IStairTrigger* trigger) {
    PlayerController* self = Instance();
    if (!self || !trigger) return;
    engine::GameObject* object = trigger->TriggerObject();
    // Stays and exits are later matched by collider, so a trigger whose object has none is
    // dropped.
    engine::Collider* collider = object ? object->GetComponent<engine::Collider>() : nullptr;
    if (collider) self->TriggerStair(*collider, trigger);
}

void PlayerController::ApplySurfaceConstraints() {
    if (engine::Rigidbody* body = Rigidbody()) body->SetConstraints(RigidbodyConstraints::FreezeRotation);
}

void PlayerController::ApplyMineConstraints() {
    // Adds a Z lock to the rotation lock, which keeps physics from pushing the miner out of the
    // mine's plane.
    if (engine::Rigidbody* body = Rigidbody())
        body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
}

// ---- instance ---------------------------------------------------------------------------------

MotorMovement& PlayerController::Motor() {
    // Also rebuilds the motor when its body has gone, because a motor is bound to the body it was
    // constructed with.
    if (!motor || !motor->rigidbody()) {
        engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
        if (!body) {
            engine::Log::Error("PlayerController on '{}': no Rigidbody, adding one", gameObject().name());
            body = &gameObject().AddComponent<engine::Rigidbody>();
        }
        motor = std::make_unique<MotorMovement>(*body);
    }
    return *motor;
}

void PlayerController::Awake() {
    stickmanController = gameObject().GetComponent<game::StickmanController>();
    Motor();
}

void PlayerController::FixedUpdate() {
    if (isLiftMovement) return;
    if (startStairs.IsActive()) return;
    if (GameController::GetGameType() == GameType::Base) {
        const glm::vec3 j(PlayerInput::Horizontal(), 0.0f, PlayerInput::Vertical());
        if (game::StickmanController* stick = stickmanController.Get())
            stick->SetSpeedMoveValue(multiplySpeed * glm::length(j));
        Motor().MoveToDirectionBase(j * multiplySpeed * speedRun);
        return;
    }
    if (isClimb) ClimbStep();
    else SidewaysStep();
}

void PlayerController::ClimbStep() {
    IStairTrigger* trigger = lastTrigger.Get();
    if (!trigger) {
        // The shaft went away under the climber: let him fall back to walking.
        engine::Log::Warning("PlayerController: climbing without a shaft trigger, climb ends");
        isClimb = false;
        // Stops the last climb motion before the body turns dynamic again; the shaft entry had
        // left it kinematic.
        Motor().MoveToDirectionStairs(glm::vec3(0.0f));
        if (engine::Rigidbody* body = Motor().rigidbody()) body->SetIsKinematic(false);
        return;
    }
    const glm::vec3 delta = trigger->GetTargetPoint() - transform().position();
    const float distance = glm::length(delta);
    // Beyond 0.1 the pace is constant: with speedRun 4.5 and multiplier 1 the move is 4.5 / 1.5 /
    // 2 = 1.5 long. Closer in, the raw offset is used, so the move shrinks with the distance and a
    // zero vector is never normalized.
    const glm::vec3 v = distance > 0.1f ? glm::normalize(delta) * (speedRun / 1.5f) : delta;
    const glm::vec3 move = v * multiplySpeed / 2.0f;
    if (game::StickmanController* stick = stickmanController.Get()) stick->SetSpeedClimbValue(glm::length(move));
    Motor().MoveToDirectionStairs(move);
    // Arrival ends the climb only while isExitStairs is set, which TriggerStair does and leaving a
    // registered shaft undoes. Otherwise he stays in climb mode and keeps being steered to the
    // target point.
    if (isExitStairs && distance < 0.1f) {
        if (engine::Rigidbody* body = Motor().rigidbody()) body->SetIsKinematic(false);
        if (game::StickmanController* stick = stickmanController.Get()) {
            stick->SetIdle();
            stick->SetSpeedClimbValue(0.0f);
        }
        isClimb = false;
        lastTrigger.Reset();
    }
}

void PlayerController::SidewaysStep() {
    float h = PlayerInput::Horizontal();
    engine::Transform& tf = transform();
    if (h < 0.0f) tf.SetLocalScale({-1.0f, 1.0f, 1.0f});
    else if (h > 0.0f) tf.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (MinerGround::Mine()) h /= 3.0f;
    if (game::StickmanController* stick = stickmanController.Get())
        stick->SetSpeedMoveValue(std::abs(h) * multiplySpeed);
    Motor().MoveToDirectionMine(h * speedRun * multiplySpeed);
}

int PlayerController::FindStay(const engine::Collider& collider) const {
    // Matches by collider identity. A reference whose collider is gone yields null and so cannot
    // match.
    for (size_t i = 0; i < stayStairs.size(); ++i)
        if (stayStairs[i].first.Get() == &collider) return static_cast<int>(i);
    return -1;
}

void PlayerController::TriggerStair(engine::Collider& other, IStairTrigger* trigger) {
    lastTrigger = trigger;
    if (FindStay(other) < 0)
        stayStairs.emplace_back(engine::Ref<engine::Collider>(other), engine::Ref<IStairTrigger>(trigger));
    isExitStairs = true;
}

void PlayerController::OnTriggerStay(engine::Collider& other) {
    // A climb that ended at its target inside the volume forgot its trigger: holding the stick there
    // has nowhere to climb to until a trigger is entered again.
    if (isClimb || FindStay(other) < 0 || !lastTrigger.Get()) return;
    const float v = std::abs(PlayerInput::Vertical());
    const float h = std::abs(PlayerInput::Horizontal());
    if (v > 0.5f && v > h) isClimb = true;
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    const int index = FindStay(other);
    if (index < 0) return;
    // Neither isClimb nor lastTrigger is touched, so a climb in progress keeps its target after he
    // leaves the volume.
    isExitStairs = false;
    stayStairs.erase(stayStairs.begin() + index);
}

void PlayerController::RunMoveToStairs(engine::Transform& stairs, float offset) {
    if (startStairs.IsActive()) return;
    if (offset > 0.0f) ++FindsTally::shaftRides;  // the climb out at the top
    const float m = multiplySpeed;
    engine::Rigidbody* body = Motor().rigidbody();
    engine::Transform& tf = transform();
    if (offset > 0.0f) {
        if (game::StickmanController* stick = stickmanController.Get()) stick->SetSpeedClimbValue(speedRun * 0.5f / m);
        ApplySurfaceConstraints();
        startStairs = engine::Tweens::NewSequence();
        if (body) body->SetIsKinematic(true);
        startStairs.Join(engine::Tweens::Rotate(tf, glm::vec3(0.0f), 1.0f / m));
        if (game::StickmanController* stick = stickmanController.Get()) stick->SetStartClimbStairs();
        engine::Ref<PlayerController> self(this);
        engine::Ref<engine::GameObject> exit(stairs.gameObject());
        const glm::vec3 exitAtStart = stairs.position();
        startStairs.Join(engine::Tweens::MoveAxis(tf, engine::TweenAxis::Y, exitAtStart.y, 0.5f / m)
                             .OnComplete([self, exit, exitAtStart, m] {
                                 engine::Tweens::DelayedCall(
                                     0.25f / m,
                                     [self, exit, exitAtStart, m] {
                                         PlayerController* pc = self.Get();
                                         if (!pc) return;
                                         if (game::StickmanController* stick = pc->stickmanController.Get()) {
                                             stick->SetSpeedClimbValue(0.0f);
                                             stick->SetSpeedMoveValue(m);
                                         }
                                         const glm::vec3 to = exit ? exit->transform().position() : exitAtStart;
                                         engine::Tweens::Move(pc->transform(), to, 0.5f / m).OnComplete([self] {
                                             PlayerController* done = self.Get();
                                             if (!done) return;
                                             GameController::PlayerBase(true);
                                             done->isClimb = false;
                                             if (engine::Rigidbody* rb = done->Motor().rigidbody())
                                                 rb->SetIsKinematic(false);
                                         });
                                     },
                                     true, self.Get());
                             }));
        isClimb = false;
        return;
    }
    if (isClimb) return;
    if (std::abs(PlayerInput::Vertical()) >= std::abs(PlayerInput::Horizontal()))
        RunAnimToPoint(stairs.position(), offset);
}

void PlayerController::RunAnimToPoint(const glm::vec3& point, float offset) {
    ++FindsTally::shaftRides;  // into the shaft from the surface
    const float m = multiplySpeed;
    engine::Transform& tf = transform();
    if (game::StickmanController* stick = stickmanController.Get()) {
        stick->SetSpeedMoveValue(0.0f);
        stick->SetSpeedClimbValue(0.0f);
    }
    ApplyMineConstraints();
    startStairs = engine::Tweens::NewSequence();
    if (engine::Rigidbody* body = Motor().rigidbody()) body->SetIsKinematic(true);
    startStairs.Join(engine::Tweens::Rotate(tf, glm::vec3(0.0f), 1.0f / m));
    engine::Ref<PlayerController> self(this);
    startStairs.Join(
        engine::Tweens::Move(tf, {point.x, tf.position().y, point.z}, 0.5f / m).OnComplete([self, offset, m] {
            PlayerController* pc = self.Get();
            if (!pc) return;
            engine::Transform& t = pc->transform();
            engine::Tweens::MoveAxis(t, engine::TweenAxis::Y, t.position().y + offset, 0.5f / m);
        }));
    engine::Tweens::DelayedCall(
        0.5f / m,
        [self] {
            if (PlayerController* pc = self.Get())
                if (game::StickmanController* stick = pc->stickmanController.Get()) stick->SetStartStairs();
        },
        true, this);
}

glm::vec3 PlayerController::BeginLiftWalkIn(const glm::vec3& cabinPosition) {
    // Set first so that FixedUpdate stops driving the miner. Nothing here clears it, so the caller
    // must do so when the ride is over.
    SetLiftMovement(true);
    PlayerController* player = Object();
    if (!player) return cabinPosition;
    engine::Transform& miner = player->transform();
    // Keeping the miner's own height makes him turn level instead of tilting toward a cabin above
    // or below him.
    const glm::vec3 walkIn(cabinPosition.x, miner.position().y, cabinPosition.z);
    miner.LookAt(walkIn);
    if (game::StickmanController* stick = StickmanController()) {
        stick->SetStartRun();
        stick->SetSpeedMoveValue(0.5f);
    }
    EventManager::OnTeleportInteractable.Invoke(false);
    return walkIn;
}

}  // namespace game
