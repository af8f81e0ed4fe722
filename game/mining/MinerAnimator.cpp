#include "game/mining/MinerAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/mining/MinerGround.h"

namespace game {

void MinerAnimator::Awake() {
    if (built_) return;
    built_ = true;
    animator = engine::Animator(PlayerAnimatorController::BuildController(), gameObject().name());
    std::vector<engine::Ref<PickController>> picks;
    for (PickController* p : gameObject().GetComponentsInChildren<PickController>(true)) picks.emplace_back(p);
    front = PlayerAnimatorController(animator, std::move(picks));
    animator.OnEvent("PickOn", [this] {
        ++strikes_;
        if (MinerGround* m = MinerGround::Instance()) m->PickOn();
    });
    animator.OnEvent("PickOff", [] {
        if (MinerGround* m = MinerGround::Instance()) m->PickOff();
    });
}

void MinerAnimator::Update() {
    animator.Update(engine::Time::deltaTime());
    PoseHand();
}

engine::StickPoseKind MinerAnimator::PoseKindOf(const std::string& state) {
    if (state == "Run") return engine::StickPoseKind::Run;
    if (state == "PickAttack") return engine::StickPoseKind::AttackSwing;
    if (state == "Climb") return engine::StickPoseKind::Climb;
    if (state == "ClimbToGround") return engine::StickPoseKind::ClimbToGround;
    return engine::StickPoseKind::Idle;
}

engine::StickFigurePose MinerAnimator::CurrentPose() const {
    return engine::StickFigurePose::Evaluate(PoseKindOf(animator.CurrentState()), animator.NormalizedTime());
}

// The hand bone carries the pick and its hit sphere. Through a swing it holds the spot where the
// pick's head comes down: low in front of the miner and on his centre line, so a strike reaches the
// bottom row of the ground before him and only shards near the mine plane. Otherwise it follows
// the figure's right hand, kept on the centre line as well.
void MinerAnimator::PoseHand() {
    if (!hand_) {
        for (engine::Transform* child : transform().children())
            if (child->gameObject().name() == "Hand") hand_ = engine::Ref<engine::GameObject>(&child->gameObject());
        if (!hand_) return;
    }
    static constexpr glm::vec3 kStrikePoint{0.0f, 0.5f, 0.6f};
    glm::vec3 at = kStrikePoint;
    if (PoseKindOf(animator.CurrentState()) != engine::StickPoseKind::AttackSwing) {
        at = CurrentPose()[engine::StickJoint::HandRight];
        at.x = 0.0f;
    }
    hand_->transform().SetLocalPosition(at);
}

}  // namespace game
