#include "game/mining/ChestSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameSettings.h"
#include "game/mining/ChestController.h"
#include "game/mining/FindsTally.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/LevelController.h"
#include "game/mining/RandomizeGemsSpawn.h"

#include <glm/gtc/quaternion.hpp>

#include <utility>

namespace game {

namespace {

// Shards of the block that are gone, and the gem shards among them: what a chest spot took away.
std::pair<int64_t, int64_t> Cleared(const RandomizeGemsSpawn& block) {
    // Counts totals, not changes; SpawnChest calls it before and after clearing and takes the
    // difference.
    std::pair<int64_t, int64_t> n{0, 0};
    for (const auto& shard : block.allShards)
        if (shard && shard->isInactive) {
            ++n.first;
            if (shard->IndexGem >= 0) ++n.second;
        }
    return n;
}

}  // namespace

// Spot indices follow child order, so reordering the children would move chests restored from
// saved indices.
void ChestSpawner::FindAllPoint() {
    points.clear();
    for (engine::Transform* child : transform().children()) points.emplace_back(&child->gameObject());
}

void ChestSpawner::InitializedChest() {
    const int ms = engine::WallClock::LocalNow().millisecond;
    const int T = static_cast<int>(GameSettings::Data().GetChestPrefabs().size());
    if (T == 0) {
        engine::Log::Warning("ChestSpawner: no chest templates in the balance settings; no chests placed");
        return;
    }
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) free.push_back(i);
    const bool everySpot = ABSettings::IsMoreBoosters();
    // Stops at the wanted count or when the spots run out; with the boosters setting on, only the
    // spots limit it. One spot leaves the free list per pass, so the list is never empty when the
    // remainder is taken.
    for (int i = 1; (i - 1 < countInLevel || everySpot) && i - 1 < static_cast<int>(points.size()); ++i) {
        // The millisecond divided by the pass number picks both spot and template. With 500 ms,
        // five spots and three templates, the first pass takes spot 0 and template 2. The second
        // has q = 250, which picks entry 2 of the remaining 1, 2, 3, 4, so spot 3, and template 1.
        const int q = ms / i;
        const int at = q % static_cast<int>(free.size());
        SpawnChest(free[static_cast<size_t>(at)], q % T);
        free.erase(free.begin() + at);
    }
}

void ChestSpawner::LoadFromData(const std::vector<ChestSavePositionOnLevel>& data) {
    for (const ChestSavePositionOnLevel& saved : data) SpawnChest(saved.IndexPoint, saved.IndexPrefabs);
}

OpenableLevelEnvironment* ChestSpawner::SpawnChest(int indexPoint, int indexPrefab) {
    const auto placed = FindsTemplates::ForSpot("ChestSpawner", "chest", points, indexPoint,
                                                GameSettings::Data().GetChestPrefabs(), indexPrefab);
    if (!placed) return nullptr;
    engine::GameObject* point = placed->spot;
    const glm::vec3 at = point->transform().position();
    engine::GameObject& go = engine::Instantiate(placed->build, at, glm::quat(1, 0, 0, 0), &point->transform());
    go.transform().SetLocalPosition(glm::vec3(0.0f));
    auto* chest = go.GetComponent<OpenableLevelEnvironment>();
    if (!chest) {
        engine::Log::Error("ChestSpawner: template {} has no openable object", placed->name);
        engine::Runtime::Destroy(go);
        return nullptr;
    }
    // A lidded chest faces the level's central axis, so the miner meets its front.
    if (dynamic_cast<ChestController*>(chest)) {
        glm::vec3 toAxis = glm::vec3(0.0f, at.y, at.z) - at;
        toAxis.y = 0.0f;
        // Its front (with the lock) is its back axis: the forward axis points away from the centre.
        if (glm::length(toAxis) > 1e-4f) go.transform().LookAt(at - toAxis);
    }
    chests.push_back({indexPoint, indexPrefab, engine::Ref<OpenableLevelEnvironment>(chest)});
    engine::Log::Info("ChestSpawner: {} on spot {}", placed->name, indexPoint);
    // Start-up places chests before the ground's boxes join the physics world, so the blocks are
    // asked directly: each clears its own shards within the radius.
    if (LevelController* level = LevelController::Instance())
        for (auto& floor : level->PartOfFloor)
            for (auto& b : floor.Ground)
                if (RandomizeGemsSpawn* block = b.Get()) {
                    const auto before = Cleared(*block);
                    block->SpawnChestPoint(at, radius);
                    const auto after = Cleared(*block);
                    shardsCleared += after.first - before.first;
                    gemShardsCleared += after.second - before.second;
                }
    go.SetActive(true);
    return chest;
}

}  // namespace game
