/*
 * Remembers each animation request and relays it to the front animator of the MinerAnimator found
 * below this object. The setters share two steps: store the speed or state, then call Forward,
 * which turns the request into one animator call. The stored values therefore tell what was last
 * asked for, not what is playing.
 */
#include "game/movement/StickmanController.h"

#include "engine/core/GameObject.h"
#include "game/mining/MinerAnimator.h"

namespace game {

void StickmanController::Forward(MinerAnimRequest request, float value) {
    // Looked up on each call, so a figure attached later is found without registration; requests
    // made before that are not replayed to it.
    MinerAnimator* animator = gameObject().GetComponentInChildren<MinerAnimator>(true);
    if (!animator) return;
    PlayerAnimatorController& front = animator->front;
    // Only the three speed requests use the value; the state setters pass 0, which is ignored.
    switch (request) {
        case MinerAnimRequest::SpeedMove: front.SetSpeedMoveValue(value); break;
        case MinerAnimRequest::SpeedClimb: front.SetSpeedClimbValue(value); break;
        case MinerAnimRequest::SpeedStartClimb: front.SetSpeedStartClimbValue(value); break;
        case MinerAnimRequest::StartRun: front.SetStartRun(); break;
        case MinerAnimRequest::StartStairs: front.SetStartStairs(); break;
        case MinerAnimRequest::StartClimbStairs: front.SetStartClimbStairs(); break;
        case MinerAnimRequest::Idle: front.SetIdle(); break;
    }
}

void StickmanController::SetSpeedMoveValue(float value) {
    speedMove = value;
    Forward(MinerAnimRequest::SpeedMove, value);
}

void StickmanController::SetSpeedClimbValue(float value) {
    speedClimb = value;
    Forward(MinerAnimRequest::SpeedClimb, value);
}

void StickmanController::SetSpeedStartClimbValue(float value) {
    speedStartClimb = value;
    Forward(MinerAnimRequest::SpeedStartClimb, value);
}

void StickmanController::SetStartRun() {
    state = State::Run;
    Forward(MinerAnimRequest::StartRun, 0.0f);
}

void StickmanController::SetStartStairs() {
    state = State::Stairs;
    Forward(MinerAnimRequest::StartStairs, 0.0f);
}

void StickmanController::SetStartClimbStairs() {
    state = State::ClimbStairs;
    Forward(MinerAnimRequest::StartClimbStairs, 0.0f);
}

void StickmanController::SetIdle() {
    state = State::Idle;
    Forward(MinerAnimRequest::Idle, 0.0f);
}

}  // namespace game
