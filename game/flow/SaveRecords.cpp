#include "game/flow/SaveRecords.h"

#include "engine/core/Log.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelSpawner.h"

namespace game {

CharacterUpgrade CharacterUpgrade::GetDataToNewLevel() {
    CharacterUpgrade next;
    next.FloorLevel = 0;
    next.BalonLevel = GameController::GameBalonLevel;
    next.PickLevel = GameController::GamePickLevel;
    return next;
}

RandomLevelData RandomLevelData::GetNewObject(bool isEndLevelValue) {
    RandomLevelData data;
    data.lastCostLevel = GameController::CostAllFloors();
    data.isEndLevel = isEndLevelValue;
    data.twoLastLevels = LevelSpawner::twoLastLevelIndexes;
    return data;
}

engine::DateTime SaveData::LastQuitTime() const {
    if (auto parsed = engine::DateTime::Parse(lastQuit)) return *parsed;
    const engine::DateTime now = engine::WallClock::LocalNow();
    if (!lastQuit.empty())
        engine::Log::Warning("Saved lastQuit \"{}\" is not a date-time; taken as now", engine::Log::Cut(lastQuit));
    return now;
}

}  // namespace game
