// CostValues: a value table indexed from 0 plus the factor (or, for bounded tables, the fallback
// value) used beyond its last entry. Authored in balance.json; owned by GameSettingsData.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct CostValues {
    std::vector<int32_t> OilPumpCosts;
    float multiplyCostOilPump = 0.0f;
};

}  // namespace game
