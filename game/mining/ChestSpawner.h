// ChestSpawner: places chests at random on the level's chest spots inside the ground (its direct
// children), clearing the shards around each. Runs once at start-up of a fresh level, or puts the
// saved unopened chests back on a restored one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/SaveRecords.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/OpenableLevelEnvironment.h"

#include <cstdint>
#include <vector>

namespace game {

struct ChestPositionOnLevel {
    int IndexPoint = 0;
    int IndexPrefabs = 0;
    engine::Ref<OpenableLevelEnvironment> Chest;
};

class ChestSpawner : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> points;
    int countInLevel = 0;
    uint32_t ground = MiningLayers::GroundMask;
    float radius = 0.8f;
    std::vector<ChestPositionOnLevel> chests;
    // Shards this island's chest spots cleared away (never dug), and the gem shards among them: the
    // island's own, so a report that counts this island's broken shards takes off only these.
    int64_t shardsCleared = 0;
    int64_t gemShardsCleared = 0;

    void FindAllPoint();
    void InitializedChest();
    void LoadFromData(const std::vector<ChestSavePositionOnLevel>& data);
    // One chest of template `indexPrefab` on spot `indexPoint`; null (logged) when either is unknown.
    OpenableLevelEnvironment* SpawnChest(int indexPoint, int indexPrefab);
};

}  // namespace game
