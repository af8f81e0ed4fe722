#include "game/flow/GameSettingsData.h"

#include "game/flow/ExtensionSettingsUpgrade.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr double kE = 2.718281828459045;

// factor^(index - length + 1) * last entry, all in 32-bit float, for an index past a non-empty table.
float BeyondTable(const CostValues& table, int index) {
    const auto length = static_cast<int>(table.OilPumpCosts.size());
    // The exponent is 1 at the first index past the table, so the curve continues from the last
    // entry. With 3 entries ending in 40 and a factor of 1.5, index 4 gives 1.5^2 * 40 = 90.
    const float factor = std::pow(table.multiplyCostOilPump, static_cast<float>(index - length + 1));
    return factor * static_cast<float>(table.OilPumpCosts.back());
}

// Returns false (after logging) when the table cannot serve a lookup; clamps a negative index.
bool PrepareTableLookup(const CostValues& table, const char* tableName, int& index) {
    // BeyondTable calls back(), which is undefined on an empty vector, so callers must return on
    // false before reaching it.
    if (table.OilPumpCosts.empty()) {
        engine::Log::Error("GameSettings: table {} is empty (index {}); using 0", tableName, index);
        return false;
    }
    if (index < 0) {
        engine::Log::Warning("GameSettings: negative index {} into {} read as 0", index, tableName);
        index = 0;
    }
    return true;
}

int32_t TruncateToInt(float value) {
    // NaN fails both range comparisons below, so it has to be caught before the cast.
    if (std::isnan(value)) return 0;
    // As a float this literal rounds to 2^31, so >= catches the first value that no longer fits;
    // casting it would be undefined behaviour.
    if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

const SettingsMaterial& GameSettingsData::GroundShardLevel(int id) const {
    if (id >= 0 && id < CountGroundMaterial()) return groundShardLevel[static_cast<size_t>(id)];
    static const SettingsMaterial missing{"missing", {0.5f, 0.5f, 0.5f, 1.0f}};
    engine::Log::Error("GameSettings: ground material {} out of range (have {}); using grey", id,
                       CountGroundMaterial());
    return missing;
}

std::vector<double> GameSettingsData::StartOil() const {
    std::vector<double> oil;
    oil.reserve(startOil.size());
    for (const int32_t amount : startOil) oil.push_back(static_cast<double>(amount));
    return oil;
}

SettingsUpgrade GameSettingsData::GetBalon(int index) const {
    return ExtensionSettingsUpgrade::GetWithLevel(LevelBalonUpgrade.Upgrade, index, LevelBalonUpgrade.Multiply);
}

SettingsUpgrade GameSettingsData::GetPick(int index) const {
    return ExtensionSettingsUpgrade::GetWithLevel(LevelPickUpgrade.Upgrade, index, LevelPickUpgrade.Multiply);
}

SettingsUpgrade GameSettingsData::GetIdleIncome(int index) const {
    const SettingsUpgradeObject& ladder = idleIncome.LevelConfigIncome;
    return ExtensionSettingsUpgrade::GetWithLevel(ladder.Upgrade, index, ladder.Multiply);
}

int32_t GameSettingsData::StartHealthGround(int index) const {
    if (!PrepareTableLookup(HealthShardGround, "HealthShardGround", index)) return 0;
    if (index < static_cast<int>(HealthShardGround.OilPumpCosts.size())) {
        return HealthShardGround.OilPumpCosts[static_cast<size_t>(index)];
    }
    return TruncateToInt(BeyondTable(HealthShardGround, index));
}

double GameSettingsData::CostMinePump(int index) const {
    if (!PrepareTableLookup(oilPumpCosts, "oilPumpCosts", index)) return 0.0;
    if (index < static_cast<int>(oilPumpCosts.OilPumpCosts.size())) {
        return static_cast<double>(oilPumpCosts.OilPumpCosts[static_cast<size_t>(index)]);
    }
    return static_cast<double>(BeyondTable(oilPumpCosts, index));
}

bool GameSettingsData::CostOpenLevel(int index, double& cost) const {
    if (index >= 0 && index < static_cast<int>(costOpenLevel.OilPumpCosts.size())) {
        cost = static_cast<double>(costOpenLevel.OilPumpCosts[static_cast<size_t>(index)]);
        return true;
    }
    // A negative index ends up here too, unlike in GetFloor. Callers must check the result before
    // using cost, since here it holds a percentage and not a price.
    cost = static_cast<double>(costOpenLevel.multiplyCostOilPump);
    return false;
}

bool GameSettingsData::GetFloor(int index, double& cost) const {
    if (index < 0) index = 0;
    if (index < static_cast<int>(LevelFloorUpgrade.OilPumpCosts.size())) {
        cost = static_cast<double>(LevelFloorUpgrade.OilPumpCosts[static_cast<size_t>(index)]);
        return true;
    }
    cost = 0.0;
    return false;
}

double GameSettingsData::GetOilQuantityByFloorAndHoleIndex(int floorIndex, int holeIndex, int countFloors) const {
    if (holeIndex < 0 || holeIndex >= static_cast<int>(oilValues.size())) {
        engine::Log::Error("GameSettings: pump hole {} has no oil volume (oilValues has {}); using 0", holeIndex,
                           oilValues.size());
        return 0.0;
    }
    const int n = floorIndex + countFloors;
    const double base = static_cast<double>(oilValues[static_cast<size_t>(holeIndex)]);
    if (n == 1) return base;
    const float growth = oilPumpCosts.speedUpOilVolume * static_cast<float>(n);
    return std::pow(kE, static_cast<double>(growth) + 1.04) / 3.5 * base * static_cast<double>(multiplyOilValue);
}

}  // namespace game
