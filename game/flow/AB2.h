// AB2: a cohort substitution that offers the pump's reward-video button and swaps the pump price
// table and oil-volume rate.
#pragma once

#include "game/flow/ABSettings.h"
#include "game/flow/GameSettings.h"
#include "game/flow/OilCostValue.h"
#include "game/flow/Substitution.h"

namespace game {

class AB2 : public Substitution {
public:
    bool IsPumpMineReworded = false;
    OilCostValue newCost;
    void Execute() override {
        ABSettings::IsPumpMineReworded(IsPumpMineReworded);
        GameSettings::SetAbTest(newCost);
    }
};

}  // namespace game
