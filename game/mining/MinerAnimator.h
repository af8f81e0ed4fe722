// MinerAnimator: owns the miner's Animator and his animation front, steps the animator every frame
// and turns the attack clip's events into the pick switches. Lives on the miner; the stick figure
// reads the animator's state to pose itself.
#pragma once

#include <string>

#include "engine/anim/StickFigurePose.h"
#include "engine/core/Ref.h"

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
    // The stick figure's pose for the animator's state and time, in the miner's own frame.
    engine::StickFigurePose CurrentPose() const;
    static engine::StickPoseKind PoseKindOf(const std::string& state);

private:
    void PoseHand();
    engine::Ref<engine::GameObject> hand_;
    bool built_ = false;
    int strikes_ = 0;
};

}  // namespace game
