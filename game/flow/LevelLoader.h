// LevelLoader: captures the live level into the level-state record at every progress save, and
// puts a stored record back onto a freshly loaded level at start-up. Stateless.
#pragma once

#include <vector>

#include "game/flow/SaveRecords.h"

namespace game {

class ChestSpawner;
class LevelController;
class SecretFloorRandomize;
struct PartOfFloor;

class LevelLoader {
public:
    static LevelData GetDataFromLevelToSave(LevelController& level);
    static void LoadDataToLevel(LevelController& level, const LevelData& levelData);

    static std::vector<GroundShard> FindGroundLevel(std::vector<PartOfFloor>& floors);
    static std::vector<bool> GetDataFromDefaultChest(LevelController& level);
    static std::vector<ChestSavePositionOnLevel> GetDataFromSecretChest(ChestSpawner* spawner);
    static std::vector<SecretFloorSaveData> GetDataFromSecretFloor(SecretFloorRandomize* randomizer);
    static void SetSecretChestValue(LevelController& level, const std::vector<ChestSavePositionOnLevel>& chests);
    static void SetSecretFloorValue(LevelController& level, const std::vector<SecretFloorSaveData>& floors,
                                    int indexBackground);
    static void SetChestValue(LevelController& level, const std::vector<bool>& values);
    static void SetValueGroundShard(LevelController& level, const std::vector<GroundShard>& grounds);
};

}  // namespace game
