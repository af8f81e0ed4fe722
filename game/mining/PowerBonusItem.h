// PowerBonusItem: a chest item holding one power-booster charge.
#pragma once

#include "game/mining/BonusItem.h"

namespace game {

class PowerBonusItem : public BonusItem {
public:
    BoosterType Kind() const override { return BoosterType::Power; }
};

}  // namespace game
