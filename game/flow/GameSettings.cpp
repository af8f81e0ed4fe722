/*
 * Gives game code one way to reach the balance tables. Data() prefers the live scene's copy and
 * falls back to the run's loaded tables, so lookups also work between scenes. SetAbTest changes
 * only the live copy, so it has to come after the scene's settings exist.
 */
#include "game/flow/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/GameContent.h"
#include "game/flow/SaveDataManager.h"

namespace game {

const GameSettingsData& GameSettings::Data() {
    if (GameSettings* s = Instance()) return s->data;
    return GameContent::Balance();
}

double GameSettings::GetOilQuantityByFloorAndHoleIndex(int floorIndex, int holeIndex) {
    SaveData& save = SaveDataManager::GetSaveGameData();
    // A save without a currency record counts as no finished floors, which leaves the pump volume
    // depending on floorIndex alone.
    const int countFloors = save.currency ? save.currency->countFloors : 0;
    return Data().GetOilQuantityByFloorAndHoleIndex(floorIndex, holeIndex, countFloors);
}

void GameSettings::SetAbTest(const OilCostValue& newOilCost) {
    if (GameSettings* s = Instance()) s->data.oilPumpCosts = newOilCost;
    else engine::Log::Warning("GameSettings: no level scene is up; the cohort's pump prices are dropped");
}

void GameSettings::Awake() {
    // A scene built from content arrives with its tables set; an empty one takes the run's tables.
    if (data.CountGroundMaterial() == 0) data = GameContent::Balance();
}

void GameSettingsSetter::Start() {
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetVSyncCount(0);
}

}  // namespace game
