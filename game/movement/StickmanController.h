// StickmanController: the miner's animated stick-figure body. Every animation request of the
// movement classes goes through it; it keeps the last values asked for (so the pose is known even
// before a figure is attached) and passes them on to the pick area's animator facade.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the stick figure asks of the miner's animator.
enum class MinerAnimRequest {
    SpeedMove,        // run-speed parameter
    SpeedClimb,       // climb-speed parameter
    SpeedStartClimb,  // speed of the climb-to-ground animation
    StartRun,
    StartStairs,       // enter the climbing state
    StartClimbStairs,  // climb-to-ground at the top of a shaft
    Idle,
};

}  // namespace game

namespace game {

class StickmanController : public engine::Behaviour {
public:
    enum class State { Idle, Run, Stairs, ClimbStairs };

    void SetSpeedMoveValue(float value);
    void SetSpeedClimbValue(float value);
    void SetSpeedStartClimbValue(float value);
    void SetStartRun();
    void SetStartStairs();
    void SetStartClimbStairs();
    void SetIdle();

    float SpeedMove() const { return speedMove; }
    float SpeedClimb() const { return speedClimb; }
    float SpeedStartClimb() const { return speedStartClimb; }
    State CurrentState() const { return state; }

private:
    void Forward(MinerAnimRequest request, float value);

    float speedMove = 0.0f;
    float speedClimb = 0.0f;
    float speedStartClimb = 1.0f;
    State state = State::Idle;
};

}  // namespace game
