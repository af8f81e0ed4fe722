// LevelController: the root of one island's mine: its floors (blocks and pumps), lifts, openable
// objects, spawners, bird points and plate. The layout pass fills its fields when the island is
// built; at start-up it opens the first floors and watches the pumps; then it answers value queries.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/Singleton.h"
#include "game/mining/BirdOnLevel.h"
#include "game/mining/ChestSpawner.h"
#include "game/mining/IslandPlateText.h"
#include "game/mining/OpenableLevelEnvironment.h"
#include "game/mining/PartOfFloor.h"
#include "game/mining/SecretFloorRandomize.h"

#include <string>
#include <vector>

namespace game {

class LiftController;

class LevelController : public Singleton<LevelController> {
public:
    std::vector<game::PartOfFloor> PartOfFloor;
    std::vector<engine::Ref<OpenableLevelEnvironment>> LevelEnvironments;
    engine::Ref<IdleIncomeTrigger> IdleIncomeBase;
    engine::Ref<game::ChestSpawner> ChestSpawner;                  // may be absent
    engine::Ref<game::SecretFloorRandomize> SecretFloorRandomize;  // may be absent
    BirdOnLevel birdsPoints;
    std::vector<engine::Ref<LiftController>> lifts;
    engine::Ref<engine::GameObject> TankIncome;  // may be absent
    engine::Ref<IslandPlateText> islandNumber;
    std::string textOnPlate = "Island";  // localization term
    int CountFloor = 1;

    // Layout pass (island builder).
    void InitializeLevel();

    void OpenFirstFloors();
    void InitializeLifts();
    void OilSubscribe();
    void OnOilIsNull(OilPumpTrigger* pump);
    void SetTextIslandNumber(int index);
    void RandomizeLevelMaterial();

    double GetCostOpenedFloor();
    double GetCostOnlyOpenFloor();
    double GetCostOnlyPreviousOpenFloor();
    double GetCostOnlyOpenFloor(int index);
    double GetAllLevelMoney();
    float GetPercentFromOil() const;
    void CountMoney() const;

    // Pump value: full, and what is left in it.
    static double PumpFullValue(const OilPumpTrigger& pump);
    static double PumpRemainingValue(const OilPumpTrigger& pump);

    int WatchedPumps() const { return countOil; }
    int LevelCompleteShown() const { return levelCompleteShown_; }

private:
    void FirstRandomizeMaterialInGround();
    static int FloorNumberOf(const game::PartOfFloor& floor);

    struct Watched {
        engine::Ref<OilPumpTrigger> pump;
        int subscription = 0;
    };
    std::vector<Watched> oils;
    int countOil = 0;
    int levelCompleteShown_ = 0;
};

}  // namespace game
