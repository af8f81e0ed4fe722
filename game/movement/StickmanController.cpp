#include "game/movement/StickmanController.h"

namespace game {

void StickmanController::Forward(MinerAnimRequest request, float value) {
    if (MinerLink::animate) MinerLink::animate(gameObject(), request, value);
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
