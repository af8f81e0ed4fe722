/*
 * Each update moves the hit sphere onto its follow target, turns it towards the miner and then
 * shows a waiting hit point, at most one per pause. Points arrive through the static setter and
 * wait in a single slot, which Particles empties once it has shown the point.
 */
#include "game/mining/GroundDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/mining/MinerGround.h"
#include "game/presentation/IslandView.h"

namespace game {

void GroundDetector::SetPositionParticles(const glm::vec3& position) {
    GroundDetector* d = Instance();
    if (!d || d->lastPointCollision) return;
    d->lastPointCollision = position;
}

glm::vec3 GroundDetector::Position() {
    GroundDetector* d = Instance();
    return d ? d->transform().position() : glm::vec3(0.0f);
}

void GroundDetector::Update() {
    Follow();
    Particles(engine::Time::deltaTime());
}

void GroundDetector::Follow() {
    engine::GameObject* follow = followTransform.Get();
    if (!follow) return;
    engine::Transform& t = transform();
    t.SetPosition(follow->transform().position());
    const std::optional<glm::vec3> miner = MinerGround::MinerPosition();
    if (!miner) return;
    // Face the miner at the sphere's own height.
    const glm::vec3 target(miner->x, t.position().y, miner->z);
    // With the miner straight above or below, the target falls on the sphere itself and gives no
    // direction to look in, so the old rotation stays.
    if (glm::length(target - t.position()) > 1e-4f) t.LookAt(target);
}

void GroundDetector::Particles(float dt) {
    // The timer keeps falling while no point waits, so the first hit after a quiet spell shows
    // without delay.
    timer -= dt;
    if (timer < 0.0f && lastPointCollision) {
        timer = kParticlePause;
        ++particlesShown_;
        IslandView::OnGroundHit(*lastPointCollision);
        if (hitParticleTemplate) {
            engine::GameObject& fx =
                engine::Instantiate(hitParticleTemplate, *lastPointCollision, glm::quat(1, 0, 0, 0));
            // The delayed call holds a Ref, because the effect may be destroyed before its second
            // is up.
            engine::Ref<engine::GameObject> copy(&fx);
            engine::Tweens::DelayedCall(
                1.0f,
                [copy] {
                    if (engine::GameObject* g = copy.Get()) engine::Runtime::Destroy(*g);
                },
                false, &fx);
        }
        lastPointCollision.reset();
    }
}

}  // namespace game
