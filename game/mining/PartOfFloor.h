// PartOfFloor: one floor of a level: its ground blocks and its oil pumps. Filled by the layout pass.
#pragma once

#include "engine/core/Ref.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/mining/RandomizeGemsSpawn.h"

#include <vector>

namespace game {

struct PartOfFloor {
    std::vector<engine::Ref<RandomizeGemsSpawn>> Ground;
    std::vector<engine::Ref<OilPumpTrigger>> Pumps;
};

}  // namespace game
