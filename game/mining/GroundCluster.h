// GroundCluster: one ground block: its standing shards (ordered by world x), its trigger box that the
// pick's hit sphere enters, and a solid twin of that box that stops the miner. Decides which shards a
// strike hurts and shrinks both boxes as shards go. Lives on the block's object beside RandomizeGemsSpawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/mining/ILevelInitialize.h"
#include "game/mining/ShardOfGround.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace game {

class GroundDetector;

class GroundCluster : public engine::Behaviour, public ILevelInitialize {
public:
    std::vector<engine::Ref<ShardOfGround>> shards;
    engine::Ref<engine::BoxCollider> Collider;       // the trigger box
    engine::Ref<engine::BoxCollider> SolidCollider;  // its solid twin
    glm::vec3 CenterPosition{0.0f};
    float colliderHeight = 0.0f;

    void Initialize(LevelController& controller) override;
    void ReworkClusters();
    void RecalculateShards(const std::vector<ShardOfGround*>& disabledShard);
    void RecalculateCollider();
    void SetHealth(double health);

    // A hit sphere arrived: runs the strike with damage = Damage x Multiply.
    void BeginStrike(GroundDetector& detector, engine::SphereCollider& sphere);
    // One visit of the sphere test (exposed for measurements): hurts the shards the sphere reaches.
    void StrikePass(const glm::vec3& centre, float radius, double damage);
    // Chooses the strike side and the particle spot from the detector's world x and the clock's
    // millisecond; returns the spot's index in `shards`, or -1 for an empty block.
    int ChooseSide(float detectorX, int millisecond);

    bool LastSideLeftToRight() const { return lastSideLeftToRight; }
    bool IsPickTrigger() const { return isPickTrigger; }
    bool IsEnded() const { return ended_; }
    size_t HurtCount() const { return hurtShard.size(); }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static constexpr float kEndDelaySeconds = 5.0f;

private:
    engine::Routine PickTrigger(double damage, engine::Ref<engine::SphereCollider> sphere);
    engine::Routine EndBlock();
    void FollowThrough(double damage);
    // A strike whose sphere reached no shard hurts the one nearest its last centre, within reach.
    void StrikeNearest(const glm::vec3& centre, float radius, double damage);
    void RemoveBroken();
    void Hurt(ShardOfGround& shard, double damage);
    void OnGroundColliderActive(bool value);

    std::vector<ShardOfGround*> removableShards;
    bool isPickTrigger = false;
    bool lastSideLeftToRight = false;
    std::unordered_set<uint64_t> hurtShard;  // instance ids of the shards the current strike hurt
    bool ended_ = false;
    // The sphere meets the trigger box and its solid twin in the same step: one strike only.
    double lastStrikeStep_ = -1.0;
    uint64_t lastStrikeDetector_ = 0;
    int colliderEventId_ = 0;
};

}  // namespace game
