// SecretFloorRandomize: the level's secret floors: its alternative wall backgrounds with their
// passage entrances, the spots where secret floors can lie, and the floors placed at start-up
// (randomized, by default or restored from the save). Lives under the level; places at Start.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/SaveRecords.h"
#include "game/mining/ILevelInitialize.h"
#include "game/mining/SecretFloorDTO.h"
#include "game/mining/SecretFloorObject.h"

#include <string>
#include <vector>

namespace game {

class SecretFloorRandomize : public engine::Behaviour, public ILevelInitialize {
public:
    std::vector<SecretFloorDTO> secrets;
    std::vector<engine::Ref<engine::GameObject>> points;
    // Secret-floor templates placed, in order, when the level was not randomized (names among the
    // balance settings' secret-floor templates).
    std::vector<std::string> defaultSecretObjects;
    int currentIndexBackground = 0;

    // Layout: the backgrounds (direct children with a mesh) and their entrances.
    void Initialize(LevelController& level) override;
    void Awake() override;
    void Start() override;

    void RandomizeFloor();
    void LoadSecretFloors(const std::vector<SecretFloorSaveData>& data, int indexBackground);
    std::vector<SecretFloorSaveData> GetDataFromSecretFloors() const;

    const std::vector<engine::Ref<SecretFloorObject>>& Floors() const { return floors; }
    const SecretFloorDTO* CurrentBackground() const;

private:
    void DefaultPlacement();
    bool ShowBackground(int index);
    std::vector<engine::Ref<MainTriggerSecretMine>> FreeEntrances() const;
    SecretFloorObject* SpawnSecretFloor(int indexPoint, int indexPrefab,
                                        std::vector<engine::Ref<MainTriggerSecretMine>>& free);
    void GiveGround(SecretFloorObject& floor);
    int IndexOfPoint(const SecretFloorObject& floor) const;

    std::vector<engine::Ref<SecretFloorObject>> floors;
};

}  // namespace game
