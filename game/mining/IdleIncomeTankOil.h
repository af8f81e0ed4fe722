// IdleIncomeTankOil (placeholder until idle income lands): the oil surface inside the idle-income
// tank; the tank's root object is its grandparent.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class IdleIncomeTankOil : public engine::Behaviour {
public:
    double oilIncomeValue = 0.0;
    double maxSizeTank = 0.0;
};

}  // namespace game
