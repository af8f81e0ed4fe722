// RandomizeGemsSpawn: the gems, material and health of one ground block, its cut into 1.5-unit
// vertical chunks that are culled around the miner, and its save form (which shards remain).
// Lives on the block's object beside its GroundCluster; culls every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/SaveRecords.h"
#include "game/mining/Gem.h"
#include "game/mining/GemGroundUtils.h"
#include "game/mining/ILevelInitialize.h"
#include "game/mining/ShardOfGround.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace game {

class GroundCluster;

class RandomizeGemsSpawn : public engine::Behaviour, public ILevelInitialize {
public:
    struct ShardChunk {
        glm::vec3 CenterChank{0.0f};
        std::vector<engine::Ref<ShardOfGround>> Shards;         // visible, by world z ascending
        std::vector<engine::Ref<ShardOfGround>> DisableShards;  // hidden interior
        std::map<uint64_t, int> gems;                           // shard instance id -> marker gem index
        bool lastEnabled = true;

        void EnableChank(bool value);
        void ComputeCenter();
    };

    std::vector<GemGroundUtils> gemsOnGround;
    int floorNumber = 0;
    int IndexMaterial = -1;
    int childrenCount = 0;
    std::vector<engine::Ref<ShardOfGround>> allShards;
    std::vector<ShardChunk> shards;

    // Average world position of every shard at layout time.
    glm::vec3 CenterPosition() const { return centerPosition; }
    glm::vec3 centerPosition{0.0f};

    void Initialize(LevelController& controller) override;
    void CalculateCenterPosition();
    void Randomize();
    void LoadDataShard(const std::vector<int32_t>& indexes, int materialIndex);
    GroundShardIndexes GetCountEnableShard() const;
    void SpawnChestPoint(const glm::vec3& position, float radius);
    // Gem markers still standing, times the island factor. 64-bit: later islands overflow 32 bits.
    int64_t GetCostGemsFromGround();
    // What the block's gem shares are planned to be worth.
    double GetCostAllGemsFromGround() const;
    // The culling pass for a miner standing at `player`.
    void Cull(const glm::vec3& player);

    bool IsRandomized() const { return isRandomize; }

    void Update() override;

    static constexpr float kChunkWidth = 1.5f;
    static constexpr float kCullBelow = 12.0f;
    static constexpr float kCullAbove = 13.0f;
    static constexpr float kCullHalfWidth = 8.0f;

private:
    GroundCluster* Cluster() const;
    void BuildChunks();
    void HideInterior(ShardChunk& chunk, float left, float right);
    // Each gem share takes its part of the block's shards at random; the rest stay plain ground.
    void ScatterGems(std::vector<ShardOfGround*>& plain);
    // Which shards carry a hand-placed gem marker, chunk by chunk.
    void NoteGemMarkers();
    // The plain shards take the block's ground material, picked by island and floor when none is set.
    void PaintGround(const std::vector<ShardOfGround*>& plain);
    void Clear(std::vector<ShardOfGround*>& cleared);

    bool isRandomize = false;
};

}  // namespace game
