#include "game/flow/LevelSpawner.h"

#include <algorithm>

#include "engine/core/WallClock.h"
#include "game/flow/SaveDataManager.h"

namespace game {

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
    RandomLevelData& sequence = save.randomLevelData ? *save.randomLevelData : save.randomLevelData.emplace();
    // A stored memory shorter than two slots (damaged or very old) is padded rather than overrun.
    sequence.twoLastLevels.resize(2, 0);
    twoLastLevelIndexes = sequence.twoLastLevels;
    if (!sequence.isEndLevel) return twoLastLevelIndexes[1] + 3;

    const int poolSize = countLevels - countNoReplayLevel;
    int p = save.indexLevel - 2;
    if (p >= poolSize) {
        std::vector<int32_t> pool;
        for (int i = 0; i < poolSize; ++i) pool.push_back(i);
        for (int32_t last : twoLastLevelIndexes) {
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
