#include "game/flow/LevelSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/flow/GameContent.h"
#include "game/flow/SaveDataManager.h"

namespace game {

namespace {

int PoolSize() { return LevelSpawner::CountLevels() - LevelSpawner::countNoReplayLevel; }

bool InPool(int32_t index, int32_t poolSize) { return index >= 0 && index < poolSize; }

}  // namespace

int LevelSpawner::CountLevels() { return std::max(GameContent::IslandCount(), countNoReplayLevel + 1); }

int32_t LevelSpawner::GetIndexSpawnLevel() { return GetIndexSpawnLevel(engine::WallClock::LocalNow().millisecond); }

int32_t LevelSpawner::GetIndexSpawnLevel(int millisecond) {
    if (!SaveDataManager::IsFirstGameStarted()) return 1;
    SaveData& save = SaveDataManager::GetSaveGameData();
    if (save.indexLevel <= 0) return 1;
    if (save.indexLevel == 1) {
        twoLastLevelIndexes.resize(2, 0);
        twoLastLevelIndexes[1] = 1;
        return 2;
    }
    const int32_t poolSize = PoolSize();
    RandomLevelData& sequence = save.randomLevelData ? *save.randomLevelData : save.randomLevelData.emplace();
    // A stored memory shorter than two slots (damaged or very old) is padded rather than overrun.
    sequence.twoLastLevels.resize(2, 0);
    bool chooseAfresh = sequence.isEndLevel;
    // A slot naming no pool island would load a scene that does not exist, on every start. The
    // island under way is then chosen afresh (for the pool islands that is the same island anyway),
    // and a bad older slot takes the newer one's place.
    if (!InPool(sequence.twoLastLevels[0], poolSize) || !InPool(sequence.twoLastLevels[1], poolSize)) {
        engine::Log::Warning("LevelSpawner: stored twoLastLevels [{}, {}] names no pool island (0..{}); chosen afresh",
                             sequence.twoLastLevels[0], sequence.twoLastLevels[1], poolSize - 1);
        if (!InPool(sequence.twoLastLevels[1], poolSize)) {
            sequence.twoLastLevels[1] = InPool(sequence.twoLastLevels[0], poolSize) ? sequence.twoLastLevels[0] : 0;
            chooseAfresh = true;
        }
        if (!InPool(sequence.twoLastLevels[0], poolSize)) sequence.twoLastLevels[0] = sequence.twoLastLevels[1];
    }
    twoLastLevelIndexes = sequence.twoLastLevels;
    if (!chooseAfresh) return twoLastLevelIndexes[1] + 3;

    // indexLevel is at least 2 here, so p never underflows.
    int32_t p = save.indexLevel - 2;
    if (p >= poolSize) {
        std::vector<int32_t> pool;
        for (int32_t i = 0; i < poolSize; ++i) pool.push_back(i);
        for (int32_t last : twoLastLevelIndexes) {
            if (pool.size() == 1) break;  // a pool of one or two replays rather than runs dry
            auto it = std::find(pool.begin(), pool.end(), last);
            if (it != pool.end()) pool.erase(it);
        }
        p = pool[static_cast<size_t>(std::max(0, millisecond)) % pool.size()];
    }
    twoLastLevelIndexes[0] = twoLastLevelIndexes[1];
    twoLastLevelIndexes[1] = p;
    sequence.twoLastLevels = twoLastLevelIndexes;
    return p + 3;
}

}  // namespace game
