#include "game/flow/SaveRecords.h"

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

}  // namespace game
