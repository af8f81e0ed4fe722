#include "game/mining/MinerGround.h"

#include "engine/core/GameObject.h"
#include "game/movement/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/mining/MinerAnimator.h"
#include "game/mining/PickVisualController.h"

namespace game {

std::optional<glm::vec3> MinerGround::MinerPosition() {
    if (PlayerController::Instance()) return PlayerController::Position();
    if (MinerGround* m = Instance()) return m->transform().position();
    return std::nullopt;
}

GroundDetector* MinerGround::Detector() {
    MinerGround* m = Instance();
    return m ? m->pick.Get() : nullptr;
}

bool MinerGround::Mine() {
    MinerGround* m = Instance();
    return m && m->isMine;
}

void MinerGround::MultiplySpeed(float value) {
    MinerGround* m = Instance();
    if (!m) return;
    if (PlayerAnimatorController* f = m->Front())
        if (f->animator) f->animator->SetFloat("SpeedAttack", value);
}

void MinerGround::StopMine() {
    MinerGround* m = Instance();
    if (!m) return;
    // Cleared so that after StartMine enables the component again, ground still in the box counts
    // as newly found and the attack restarts.
    m->isMine = false;
    m->SetEnabled(false);
    if (PlayerAnimatorController* f = m->Front()) f->StopAttack();
    m->PickOff();
}

void MinerGround::StartMine() {
    if (MinerGround* m = Instance()) m->SetEnabled(true);
}

void MinerGround::PickOn() {
    // A strike event that arrives after the ground was lost must not switch the detector back on.
    if (!isMine) return;
    if (GroundDetector* d = pick.Get()) d->gameObject().SetActive(true);
}

void MinerGround::PickOff() {
    if (GroundDetector* d = pick.Get()) d->gameObject().SetActive(false);
}

PlayerAnimatorController* MinerGround::Front() const {
    MinerAnimator* a = animator.Get();
    return a ? &a->front : nullptr;
}

void MinerGround::Awake() {
    PickVisualController* visual = gameObject().GetComponentInChildren<PickVisualController>(true);
    if (!visual) visual = PickVisualController::Instance();
    if (GroundDetector* d = pick.Get())
        if (visual)
            if (engine::GameObject* follow = visual->GetFollow())
                d->followTransform = engine::Ref<engine::GameObject>(follow);
}

void MinerGround::Start() {
    MinerAnimator* a = gameObject().GetComponentInChildren<MinerAnimator>(true);
    if (!a) a = gameObject().GetComponentInParent<MinerAnimator>();
    animator = engine::Ref<MinerAnimator>(a);
    PickOff();
}

bool MinerGround::Probe() {
    engine::Transform& t = transform();
    const glm::quat rotation = t.rotation();
    const glm::vec3 centre = t.position() + rotation * offset;
    return engine::Physics::CheckBox(centre, size * 0.5f, rotation, ground, engine::QueryTriggerInteraction::Collide);
}

void MinerGround::Update() {
    const bool found = Probe();
    if (found && !isMine) {
        isMine = true;
        if (PlayerAnimatorController* f = Front()) f->StartAttack();
    } else if (!found && isMine) {
        isMine = false;
        if (PlayerAnimatorController* f = Front()) f->SetIdle();
        PickOff();
    }
}

}  // namespace game
