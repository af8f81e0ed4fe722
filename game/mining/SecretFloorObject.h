// SecretFloorObject: the root of a placed secret floor: its ground blocks, its passage exit, its
// pumps and its chests. Made from a secret-floor template by the randomizer at level start-up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/SaveRecords.h"
#include "game/mining/ILevelInitialize.h"
#include "game/mining/OpenableLevelEnvironment.h"
#include "game/mining/RandomizeGemsSpawn.h"
#include "game/mining/TriggerSecretMine.h"

#include <vector>

namespace game {

class SecretFloorObject : public engine::Behaviour, public ILevelInitialize {
public:
    std::vector<engine::Ref<RandomizeGemsSpawn>> grounds;
    engine::Ref<TriggerSecretMine> teleport;
    std::vector<engine::Ref<OilPumpTrigger>> pumps;
    std::vector<engine::Ref<OpenableLevelEnvironment>> chest;
    int IndexMaterial = -1;
    int IndexPrefab = 0;

    void Initialize(LevelController& controller) override;
    void FirstInitializeGround(int indexMaterial);
    void LoadSecretFloor(const SecretFloorSaveData& data);
    SecretFloorSaveData GetData() const;
};

}  // namespace game
