// SpeedBonusItem: a chest item holding one speed-booster charge.
#pragma once

#include "game/mining/BonusItem.h"

namespace game {

class SpeedBonusItem : public BonusItem {
public:
    BoosterType Kind() const override { return BoosterType::Speed; }
};

}  // namespace game
