// OilCostValue: pump prices by island plus how fast pump oil volume grows with depth. Owned by
// GameSettingsData; a cohort may swap it at start-up.
#pragma once

#include "game/flow/CostValues.h"

namespace game {

struct OilCostValue : CostValues {
    float speedUpOilVolume = 0.25f;
};

}  // namespace game
