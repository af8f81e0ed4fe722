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

void MinerAnimator::Update() { animator.Update(engine::Time::deltaTime()); }

}  // namespace game
