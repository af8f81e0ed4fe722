// SaveRanges: brings every number of a stored record into its sane range as the record is read, so
// no later arithmetic on it can overflow and no save carries a broken value on for ever. Stateless;
// SaveDataManager calls it on each record it parses and keeps the original aside when it changed.
#pragma once

#include <string>
#include <vector>

#include "game/flow/GameSettingsData.h"
#include "game/flow/SaveRecords.h"

namespace game {

class SaveRanges {
public:
    // Shard health grows by its factor per floor of every island finished; 1.25^350 still fits.
    static constexpr int kFloorsPastTable = 350;
    // Bought floors of one island can never pass this, whatever the island.
    static constexpr int kMaxFloorLevel = 1000;
    // Far past anything play reaches, and far enough from the type's end that adding a dig's gems
    // or an island's pay can never overflow (2^31-1 gems, or money of 1.797e308, would).
    static constexpr int32_t kMaxGems = 1'000'000'000;
    static constexpr double kMaxMoney = 1e300;

    // One line per value changed ("currency.Money nan read as 0"); empty when all were sane.
    static std::vector<std::string> Clamp(SaveData& record, const GameSettingsData& settings);
    static std::vector<std::string> Clamp(LevelData& record, const GameSettingsData& settings);
};

}  // namespace game
