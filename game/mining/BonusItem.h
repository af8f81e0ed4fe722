// BonusItem: a chest item holding one booster charge; PowerBonusItem and SpeedBonusItem say which.
// Its rise, then a flight into the miner; the charge is added on arrival.
#pragma once

#include "game/economy/BoosterType.h"
#include "game/mining/ChestItem.h"

namespace game {

class BonusItem : public ChestItem {
public:
    void OnEndMoveUp() override;
    void OnItemPathEnded() override;
    virtual BoosterType Kind() const = 0;

protected:
    void PayRemainder() override;
};

}  // namespace game
