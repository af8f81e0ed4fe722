#include "game/mining/ShardOfGround.h"

#include "engine/core/Runtime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/MinerGround.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/presentation/GameplaySounds.h"

#include <algorithm>
#include <vector>

namespace game {

bool ShardOfGround::activeSelf() const { return gameObject().activeSelf(); }

void ShardOfGround::SetActive(bool value) { gameObject().SetActive(value); }

bool ShardOfGround::TakeDamage(double damage) {
    if (isInactive) return false;
    // Chunk culling may have hidden it; a hit always shows it again.
    SetActive(true);
    // Reaching exactly zero breaks the shard: with 5 health, a hit of 3 leaves 2 and returns
    // false, and a further hit of 2 returns true.
    Health -= damage;
    if (Health <= 0.0) {
        Break();
        return true;
    }
    return false;
}

void ShardOfGround::Break() {
    isInactive = true;
    gameObject().SetLayer(MiningLayers::BrokenShard);
    if (IndexGem < 0) FallAsDebris();
    else FlyToMiner();
}

void ShardOfGround::FallAsDebris() {
    falling_ = true;
    engine::Transform& t = transform();
    const glm::vec3 position = t.position();
    GameplaySounds::OnFallingGround(position);

    auto& collider = gameObject().AddComponent<engine::MeshCollider>();
    collider.SetConvex(true);
    std::vector<glm::vec3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    collider.SetMesh(std::move(corners));

    engine::Rigidbody* body = Rigidbody.Get();
    if (!body) {
        body = &gameObject().AddComponent<engine::Rigidbody>();
        Rigidbody = engine::Ref<engine::Rigidbody>(body);
    }
    body->SetIsKinematic(false);
    body->SetUseGravity(true);

    const glm::vec3 toward = GroundDetector::Position() - position + glm::vec3(0.0f, 0.0f, -1.0f);
    const float length = glm::length(toward);
    const glm::vec3 dir = length > 1e-6f ? toward / length : glm::vec3(0.0f, 0.0f, -1.0f);
    body->AddForce(dir * kDebrisImpulse, engine::ForceMode::Impulse);
    body->AddTorque(engine::Random::insideUnitSphere() * kDebrisTorque, engine::ForceMode::Impulse);

    const float maxDelay = std::max(0.5f, GameSettings::Data().TimeFallingShardOfGround());
    const float delay = engine::Random::Range(0.5f, maxDelay);
    const float shrink = static_cast<float>(engine::Random::Range(1, 3));
    engine::Ref<ShardOfGround> self(this);
    motion_ = engine::Tweens::Scale(t, glm::vec3(0.0f), shrink).SetDelay(delay).SetUpdate(true).OnComplete([self] {
        if (ShardOfGround* s = self.Get()) s->SetActive(false);
    });
}

void ShardOfGround::FlyToMiner() {
    flying_ = true;
    engine::Transform& t = transform();
    const glm::vec3 start = t.position();
    const glm::vec3 startScale = t.localScale();
    engine::Ref<ShardOfGround> self(this);
    // The miner keeps walking during the flight, so the end point is read every frame.
    motion_ = engine::Tweens::TweenValue(
                  this, [] { return 0.0f; },
                  [self, start, startScale](float k) {
                      ShardOfGround* s = self.Get();
                      if (!s) return;
                      const glm::vec3 target =
                          MinerGround::MinerPosition().value_or(start) + glm::vec3(0.0f, 1.0f, 0.0f);
                      // At k = 0.5 the shard is halfway to the miner's current place and half its
                      // starting size; at 1 it has shrunk to nothing.
                      s->transform().SetPosition(start + (target - start) * k);
                      s->transform().SetLocalScale(startScale * (1.0f - k));
                  },
                  1.0f, kGemFlightSeconds)
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self] {
                      if (ShardOfGround* s = self.Get()) s->PayGem();
                  });
}

void ShardOfGround::LandFlyingGems() {
    for (ShardOfGround* shard : engine::Runtime::FindAll<ShardOfGround>(true))
        if (shard->flying_ && shard->motion_.IsActive()) shard->motion_.Complete();
}

void ShardOfGround::PayGem() {
    SetActive(false);
    auto& gems = InventoryController::Gems.Edit();
    // The stored list may be shorter than the gem table. With 3 entries, 6 kinds and index 4, it
    // grows to 6, the new slots start at zero, and slot 4 then becomes 1.
    if (IndexGem >= static_cast<int>(gems.size())) {
        const size_t kinds = GameSettings::Data().GemsUtil().size();
        if (IndexGem >= static_cast<int>(kinds)) {
            engine::Log::Error("ShardOfGround: gem kind {} beyond the gem table ({} kinds); gem dropped", IndexGem,
                               kinds);
            return;
        }
        gems.resize(kinds, 0);
    }
    gems[static_cast<size_t>(IndexGem)] += 1;
    InventoryController::Gems.InvokeUpdate();
    ParticleValuesSpawner::SpawnGemParticles(1);
    GameplaySounds::OnGettingGems();
}

}  // namespace game
