#include "app/BotEconomy.h"

#include "engine/core/Runtime.h"
#include "game/economy/MineUpgradePanel.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/SaveDataManager.h"
#include "game/movement/LiftController.h"

namespace deepisle {

double BotEconomy::PumpCost() {
    return game::GameSettings::Data().CostMinePump(game::SaveDataManager::GetSaveGameData().indexLevel);
}

double BotEconomy::NextFloorCost() {
    if (!game::LiftController::IsHaveLift() || !game::LiftController::Levels()) return 0.0;
    // The panel prices its floor a moment after the island starts; until then the price past the
    // list stands in, so the first seconds never spend the floor's money on tools.
    auto* panel = engine::Runtime::FindFirst<game::MineUpgradePanel>(true);
    const double listed = panel ? panel->nextUpgradeCost : 0.0;
    const double byValue =
        game::GameController::CostInOnlyOpenFloors() * game::GameSettings::Data().MultiplyFloorUpgrade() / 100.0;
    return listed > 0.0 ? listed : byValue;
}

double BotEconomy::Reserve(int unboughtPumps) {
    const double floor = NextFloorCost();
    return PumpCost() * (unboughtPumps + (floor > 0.0 ? kPumpsAFloor : 0)) + floor;
}

bool BotEconomy::BuysFloor(double money) {
    const double floor = NextFloorCost();
    return floor > 0.0 && money >= floor + PumpCost() * kPumpsAFloor;
}

}  // namespace deepisle
