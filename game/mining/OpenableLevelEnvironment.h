// OpenableLevelEnvironment (placeholder until chests land): a hand-placed chest, trolley, box or
// pick-up with its used flag, which the level capture saves in LevelEnvironments order.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class OpenableLevelEnvironment : public engine::Behaviour {
public:
    std::string kind;  // "moneyChest", "trolley", "pick"...
    bool isUsedChest = false;
};

}  // namespace game
