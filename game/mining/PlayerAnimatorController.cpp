#include "game/mining/PlayerAnimatorController.h"

#include "engine/anim/StickFigurePose.h"
#include "game/mining/MinerGround.h"
#include "game/presentation/StickmanSounds.h"

namespace game {

void PlayerAnimatorController::SetBool(const std::string& name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void PlayerAnimatorController::ClearLast() {
    // The name is kept after clearing, so a repeated call just sets the same bool to false again.
    if (lastAnimation) SetBool(*lastAnimation, false);
}

void PlayerAnimatorController::AllPicks(TypeAnim type) {
    for (auto& ref : pickController) {
        PickController* p = ref.Get();
        if (!p) continue;
        switch (type) {
            case TypeAnim::HandIdle: p->SetHandIdle(); break;
            case TypeAnim::HandAttack: p->SetHandAttack(); break;
            case TypeAnim::Spine: p->SetSpine(); break;
        }
    }
}

void PlayerAnimatorController::StartAttack() {
    // The pick part stores its low strike position in the Spine state, so the attack uses that
    // state and not HandAttack.
    AllPicks(TypeAnim::Spine);
    ClearLast();
    SetBool("PickAttack", true);
    lastAnimation = "PickAttack";
}

// Leaves the picks and lastAnimation alone; the next start call or SetIdle puts the picks where
// they belong.
void PlayerAnimatorController::StopAttack() { SetBool("PickAttack", false); }

void PlayerAnimatorController::SetIdle() {
    AllPicks(TypeAnim::HandIdle);
    ClearLast();
}

void PlayerAnimatorController::SetStartRun() {
    AllPicks(TypeAnim::Spine);
    ClearLast();
    SetBool("Run", true);
    lastAnimation = "Run";
}

void PlayerAnimatorController::SetStartClimbStairs() {
    AllPicks(TypeAnim::Spine);
    ClearLast();
    SetBool("ClimbToGround", true);
    lastAnimation = "ClimbToGround";
}

void PlayerAnimatorController::SetStartStairs() {
    AllPicks(TypeAnim::Spine);
    ClearLast();
    SetBool("Climb", true);
    lastAnimation = "Climb";
}

void PlayerAnimatorController::SetSpeedMoveValue(float v) {
    // Replaces whatever placement the last start call chose. The comparison is with exactly zero,
    // so a speed of 0.01 already counts as moving.
    AllPicks(v == 0.0f || MinerGround::Mine() ? TypeAnim::HandIdle : TypeAnim::Spine);
    if (animator) animator->SetFloat("Speed", v);
}

void PlayerAnimatorController::SetSpeedStartClimbValue(float v) {
    if (animator) animator->SetFloat("StartClimb", v);
}

void PlayerAnimatorController::SetSpeedClimbValue(float v) {
    if (animator) animator->SetFloat("ClimbSpeed", v);
}

engine::AnimatorController PlayerAnimatorController::BuildController() {
    using engine::AnimatorCondition;
    using engine::AnimatorConditionMode;
    using engine::AnimatorParameter;
    engine::AnimatorController c;
    c.parameters = {AnimatorParameter::Bool("PickAttack"),
                    AnimatorParameter::Bool("Run"),
                    AnimatorParameter::Bool("ClimbToGround"),
                    AnimatorParameter::Bool("Climb"),
                    AnimatorParameter::Float("Speed"),
                    AnimatorParameter::Float("StartClimb", 1.0f),
                    AnimatorParameter::Float("ClimbSpeed", 1.0f),
                    AnimatorParameter::Float("SpeedAttack", 1.0f)};

    engine::AnimatorState idle{"Idle", {"Idle", 1.0f, true, {}}, 1.0f, {}, {}};
    // A footstep where each foot plants; the miner's sounds play the step cue on it.
    engine::AnimatorState run{"Run",
                              {"Run",
                               0.7f,
                               true,
                               {{engine::StickFigurePose::kRunFootfallLeft, StickmanSounds::kStepEvent},
                                {engine::StickFigurePose::kRunFootfallRight, StickmanSounds::kStepEvent}}},
                              1.0f,
                              {},
                              {}};
    engine::AnimatorState attack{"PickAttack",
                                 {"PickAttack",
                                  kAttackClipSeconds,
                                  true,
                                  {{engine::StickFigurePose::kAttackStrikeTime, "PickOn"},
                                   {engine::StickFigurePose::kAttackRecoveredTime, "PickOff"}}},
                                 1.0f,
                                 "SpeedAttack",
                                 {}};
    engine::AnimatorState climb{"Climb", {"Climb", 0.8f, true, {}}, 1.0f, "ClimbSpeed", {}};
    engine::AnimatorState climbToGround{"ClimbToGround", {"ClimbToGround", 0.8f, false, {}}, 1.0f, "StartClimb", {}};
    c.states = {idle, run, attack, climb, climbToGround};
    c.defaultState = "Idle";

    auto when = [](const std::string& p) { return AnimatorCondition{p, AnimatorConditionMode::If, 0.0f}; };
    auto unless = [](const std::string& p) { return AnimatorCondition{p, AnimatorConditionMode::IfNot, 0.0f}; };
    c.anyStateTransitions = {
        {"Climb", {when("Climb")}, false, 1.0f, 0.1f},
        {"ClimbToGround", {when("ClimbToGround")}, false, 1.0f, 0.1f},
        {"PickAttack", {when("PickAttack"), unless("Climb"), unless("ClimbToGround")}, false, 1.0f, 0.1f},
        {"Run", {when("Run"), unless("PickAttack"), unless("Climb"), unless("ClimbToGround")}, false, 1.0f, 0.1f},
        {"Idle", {unless("Run"), unless("PickAttack"), unless("Climb"), unless("ClimbToGround")}, false, 1.0f, 0.1f},
    };
    return c;
}

}  // namespace game
