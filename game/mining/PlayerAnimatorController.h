// PlayerAnimatorController: the miner's animation front. Sets the animator's run, climb and attack
// parameters and moves every pick model between hand and back. A plain object owned by the
// miner's MinerAnimator, next to the Animator it drives.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "game/mining/PickController.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class PlayerAnimatorController {
public:
    PlayerAnimatorController() = default;
    PlayerAnimatorController(engine::Animator& animator, std::vector<engine::Ref<PickController>> picks)
        : animator(&animator), pickController(std::move(picks)) {}

    engine::Animator* animator = nullptr;  // owned by the same MinerAnimator
    std::optional<std::string> lastAnimation;
    std::vector<engine::Ref<PickController>> pickController;

    void StartAttack();
    void StopAttack();
    void SetIdle();
    void SetStartRun();
    void SetStartClimbStairs();
    void SetStartStairs();
    void SetSpeedMoveValue(float v);
    void SetSpeedStartClimbValue(float v);
    void SetSpeedClimbValue(float v);

    // The miner's state machine: parameters "PickAttack", "Run", "ClimbToGround", "Climb",
    // "Speed", "StartClimb", "ClimbSpeed", "SpeedAttack"; the attack clip calls "PickOn" at the
    // strike and "PickOff" when the swing is over.
    static engine::AnimatorController BuildController();
    static constexpr float kAttackClipSeconds = 0.6f;

private:
    void ClearLast();
    void SetBool(const std::string& name, bool value);
    void AllPicks(TypeAnim type);
};

}  // namespace game
