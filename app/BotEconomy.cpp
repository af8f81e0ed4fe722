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

int BotEconomy::EagerLevels() { return 3 + 2 * game::SaveDataManager::GetSaveGameData().indexLevel; }

bool BotEconomy::BuysTool(double money, int level, double cost, int unboughtPumps) {
    double reserve = PumpCost() * unboughtPumps;
    if (level >= EagerLevels()) {
        const double floor = NextFloorCost();
        if (floor > 0.0) reserve += floor + PumpCost() * kPumpsAFloor;
    }
    return money - reserve >= cost;
}

}  // namespace deepisle
