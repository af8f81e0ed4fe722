// MinerAnimator: owns the miner's Animator and his animation front, steps the animator every frame
// and turns the attack clip's events into the pick switches. Lives on the miner; the stick figure
// reads the animator's state to pose itself.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "game/mining/PlayerAnimatorController.h"

namespace game {

class MinerAnimator : public engine::Behaviour {
public:
    engine::Animator animator;
    PlayerAnimatorController front;

    void Awake() override;
    void Update() override;

    int StrikeEvents() const { return strikes_; }

private:
    bool built_ = false;
    int strikes_ = 0;
};

}  // namespace game
