#include "game/flow/LevelSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/flow/SaveDataManager.h"

namespace game {

namespace {

constexpr int kPoolSize = LevelSpawner::countLevels - LevelSpawner::countNoReplayLevel;

bool InPool(int32_t index) { return index >= 0 && index < kPoolSize; }

}  // namespace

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
    bool chooseAfresh = sequence.isEndLevel;
    // A slot naming no pool island would load a scene that does not exist, on every start. The
    // island under way is then chosen afresh (for islands 3 to 10 that is the same island anyway),
    // and a bad older slot takes the newer one's place.
    if (!InPool(sequence.twoLastLevels[0]) || !InPool(sequence.twoLastLevels[1])) {
        engine::Log::Warning("LevelSpawner: stored twoLastLevels [{}, {}] names no pool island (0..{}); chosen afresh",
                             sequence.twoLastLevels[0], sequence.twoLastLevels[1], kPoolSize - 1);
        if (!InPool(sequence.twoLastLevels[1])) {
            sequence.twoLastLevels[1] = InPool(sequence.twoLastLevels[0]) ? sequence.twoLastLevels[0] : 0;
            chooseAfresh = true;
        }
        if (!InPool(sequence.twoLastLevels[0])) sequence.twoLastLevels[0] = sequence.twoLastLevels[1];
    }
    twoLastLevelIndexes = sequence.twoLastLevels;
    if (!chooseAfresh) return twoLastLevelIndexes[1] + 3;

    // indexLevel is at least 2 here, so p never underflows.
    int32_t p = save.indexLevel - 2;
    if (p >= kPoolSize) {
        std::vector<int32_t> pool;
        for (int32_t i = 0; i < kPoolSize; ++i) pool.push_back(i);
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
