// GameSettings: the scene's balance settings (one per level scene), holding the tables that
// nearly every game class looks prices, healths and volumes up in.
#pragma once

#include "game/flow/GameSettingsData.h"
#include "game/flow/Singleton.h"

namespace game {

class GameSettings : public Singleton<GameSettings> {
public:
    GameSettingsData data;

    // The live scene's tables, or the run's loaded tables when no level scene is up.
    static const GameSettingsData& Data();
    // Pump oil volume with the persisted count of finished floors.
    static double GetOilQuantityByFloorAndHoleIndex(int floorIndex, int holeIndex);
    static int32_t StartHealthGround(int index) { return Data().StartHealthGround(index); }
    static SettingsUpgrade GetPick(int index) { return Data().GetPick(index); }
    static SettingsUpgrade GetBalon(int index) { return Data().GetBalon(index); }
    // A cohort replaces the pump prices and oil-volume rate of this scene's tables.
    static void SetAbTest(const OilCostValue& newOilCost);

    void Awake() override;
};

// Fixes the frame rate when its scene starts (60 fps, vertical sync off).
class GameSettingsSetter : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
