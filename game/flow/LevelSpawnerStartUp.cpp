#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/LevelController.h"

namespace game {

void LevelSpawner::Awake() {
    LevelController* level = currentLevel.Get();
    if (!level) return;
    const int indexLevel = SaveDataManager::GetSaveGameData().indexLevel;
    // From the eleventh island on, the pool islands come back with new ground.
    if (indexLevel > 9) level->RandomizeLevelMaterial();
    level->SetTextIslandNumber(indexLevel + 1);
    level->OilSubscribe();
}

}  // namespace game
