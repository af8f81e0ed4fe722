// LevelLoader: captures the live level into the level-state record at every progress save, and
// puts a stored record back onto a freshly loaded level at start-up. Stateless.
#pragma once

#include <vector>

#include <glm/glm.hpp>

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
    // After the bought floors are open: opens the rest of the floors that were open when the state
    // was captured, and at least down to the floor the miner stands on.
    static void OpenSavedFloors(LevelController& level, const LevelData& levelData);
    // The floor of the ground block nearest to `position`; -1 without blocks.
    static int FloorOf(LevelController& level, const glm::vec3& position);
};

}  // namespace game
