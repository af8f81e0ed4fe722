// TeleportStone: the chest item that gives the miner the teleport stone (the first chest or box he
// opens always holds it). Destroyed once it has reached him.
#pragma once

#include "game/mining/ChestItem.h"

namespace game {

class TeleportStone : public ChestItem {
public:
    void OnItemPathEnded() override;

protected:
    void PayRemainder() override;
};

}  // namespace game
