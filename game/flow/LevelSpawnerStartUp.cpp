#include "game/flow/GameController.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/LevelController.h"
#include "game/mining/SecretFloorRandomize.h"

namespace game {

void LevelSpawner::Awake() {
    LevelController* level = currentLevel.Get();
    if (!level) return;
    const int indexLevel = SaveDataManager::GetSaveGameData().indexLevel;
    // A fresh island starts with its idle-income station unbuilt: the flags of the island before
    // (still set in this run) belong to that island.
    if (!SaveDataManager::HasLevelData()) {
        GameController::IdleOpen = false;
        GameController::LevelIdleIncoming = 0;
    }
    // From the eleventh island on, the pool islands come back with new ground.
    if (indexLevel > 9) {
        level->RandomizeLevelMaterial();
        // ... and, when nothing of theirs is saved yet, their secret floors on new spots.
        if (!SaveDataManager::HasLevelData())
            if (SecretFloorRandomize* secrets = level->SecretFloorRandomize.Get()) secrets->RandomizeFloor();
    }
    level->SetTextIslandNumber(indexLevel + 1);
    level->OilSubscribe();
}

}  // namespace game
