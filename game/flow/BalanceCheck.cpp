#include "game/flow/BalanceCheck.h"

#include <fmt/format.h>

namespace game {
namespace {

class Problems {
public:
    void Add(std::string text) { list.push_back(std::move(text)); }

    void Positive(float value, const char* name) {
        // Written as a negated comparison so that NaN fails too; value <= 0 would let it through.
        if (!(value > 0.0f)) Add(fmt::format("{} must be above 0 (is {})", name, value));
    }

    void NotNegative(const std::vector<int32_t>& values, const char* name) {
        for (size_t i = 0; i < values.size(); ++i) {
            // Zero is accepted here; tables that cannot hold a zero need a further check by the
            // caller.
            if (values[i] < 0) Add(fmt::format("{}[{}] is negative ({})", name, i, values[i]));
        }
    }

    // A table that grows past its end: needs an entry to grow from and a factor that keeps it positive.
    void GrowingTable(const CostValues& table, const char* name) {
        if (table.OilPumpCosts.empty()) Add(fmt::format("{}.OilPumpCosts is empty", name));
        NotNegative(table.OilPumpCosts, name);
        if (!(table.multiplyCostOilPump > 0.0f)) {
            Add(fmt::format("{}.multiplyCostOilPump must be above 0 (is {})", name, table.multiplyCostOilPump));
        }
    }

    void Ladder(const SettingsUpgradeObject& ladder, const char* name) {
        if (ladder.Upgrade.empty()) Add(fmt::format("{}.Upgrade is empty", name));
        for (size_t i = 0; i < ladder.Upgrade.size(); ++i) {
            if (ladder.Upgrade[i].Cost < 0.0) Add(fmt::format("{}.Upgrade[{}].Cost is negative", name, i));
            if (!(ladder.Upgrade[i].ProductionUpgrade > 0.0)) {
                Add(fmt::format("{}.Upgrade[{}].ProductionUpgrade must be above 0", name, i));
            }
        }
        if (!(ladder.Multiply > 0.0f)) Add(fmt::format("{}.Multiply must be above 0 (is {})", name, ladder.Multiply));
    }

    std::vector<std::string> list;
};

}  // namespace

std::vector<std::string> CheckBalance(const GameSettingsData& data, int pumpHoleCount) {
    Problems p;
    if (pumpHoleCount < 1) pumpHoleCount = 1;

    if (data.startMoney < 0) p.Add(fmt::format("startMoney is negative ({})", data.startMoney));
    const size_t oilKinds = data.startOil.size();
    if (oilKinds == 0) p.Add("startOil is empty: there must be at least one oil kind");
    p.NotNegative(data.startOil, "startOil");

    if (data.oilValues.size() < static_cast<size_t>(pumpHoleCount)) {
        p.Add(fmt::format("oilValues has {} entries but pumps use {} hole positions", data.oilValues.size(),
                          pumpHoleCount));
    }
    for (size_t i = 0; i < data.oilValues.size(); ++i) {
        if (data.oilValues[i] <= 0) p.Add(fmt::format("oilValues[{}] must be above 0", i));
    }
    p.Positive(data.multiplyOilValue, "multiplyOilValue");
    if (!(data.multiplyCost > 0.0f && data.multiplyCost <= 1.0f)) {
        p.Add(fmt::format("multiplyCost must be in (0, 1] (is {})", data.multiplyCost));
    }
    if (data.pauseTick < 0.0f) p.Add("pauseTick is negative");
    p.Positive(data.speedStairs, "speedStairs");
    p.Positive(data.liftSpeed, "liftSpeed");
    p.Positive(data.oilSpeedAnimation, "oilSpeedAnimation");
    if (data.maxScale < 0.0f) p.Add("maxScale is negative");

    p.GrowingTable(data.oilPumpCosts, "oilPumpCosts");
    p.GrowingTable(data.HealthShardGround, "HealthShardGround");
    for (size_t i = 0; i < data.HealthShardGround.OilPumpCosts.size(); ++i) {
        if (data.HealthShardGround.OilPumpCosts[i] == 0) p.Add(fmt::format("HealthShardGround[{}] is 0", i));
    }

    // Bounded tables may be empty: past their end the caller prices from the level's worth using
    // the factor as a percentage.
    p.NotNegative(data.costOpenLevel.OilPumpCosts, "costOpenLevel");
    if (data.costOpenLevel.multiplyCostOilPump < 0.0f) p.Add("costOpenLevel.multiplyCostOilPump is negative");
    p.NotNegative(data.LevelFloorUpgrade.OilPumpCosts, "LevelFloorUpgrade");
    p.Positive(data.LevelFloorUpgrade.multiplyCostOilPump, "LevelFloorUpgrade.multiplyCostOilPump");
    if (data.percentOpenNextLevel < 0.0f || data.percentOpenNextLevel > 100.0f) {
        p.Add("percentOpenNextLevel must be a percentage from 0 to 100");
    }

    p.Ladder(data.LevelBalonUpgrade, "LevelBalonUpgrade");
    p.Ladder(data.LevelPickUpgrade, "LevelPickUpgrade");
    p.Ladder(data.idleIncome.LevelConfigIncome, "idleIncome.LevelConfigIncome");
    if (data.idleIncome.maxSizeTank <= 0) p.Add("idleIncome.maxSizeTank must be above 0");
    if (data.idleIncome.barrierShowDialogWindow < 0.0f || data.idleIncome.barrierShowDialogWindow > 1.0f) {
        p.Add("idleIncome.barrierShowDialogWindow must be a fullness from 0 to 1");
    }

    const auto& unitPrices = data.oilShop.CostOneUnit.OilPumpCosts;
    if (unitPrices.size() < oilKinds) {
        p.Add(fmt::format("oilShop.CostOneUnit has {} prices for {} oil kinds", unitPrices.size(), oilKinds));
    }
    p.NotNegative(unitPrices, "oilShop.CostOneUnit");
    if (data.oilShop.material.size() < oilKinds) {
        p.Add(fmt::format("oilShop.material has {} looks for {} oil kinds", data.oilShop.material.size(), oilKinds));
    }
    p.Positive(data.oilShop.Speed, "oilShop.Speed");
    p.Positive(data.gemShop.Speed, "gemShop.Speed");
    if (data.oilShop.Prefab.empty()) p.Add("oilShop.Prefab is empty");
    if (data.gemShop.Prefab.empty()) p.Add("gemShop.Prefab is empty");

    if (data.gems.gems.empty()) p.Add("gems.gems is empty: there must be at least one gem kind");
    for (size_t i = 0; i < data.gems.gems.size(); ++i) {
        if (data.gems.gems[i].Cost < 0) p.Add(fmt::format("gems.gems[{}].Cost is negative", i));
    }
    if (data.groundShardLevel.size() < 2) {
        p.Add(fmt::format("groundShardLevel has {} ground materials; at least two are needed",
                          data.groundShardLevel.size()));
    }
    if (data.teleport.empty()) p.Add("teleport template name is empty");
    if (data.chestPrefabs.empty()) p.Add("chestPrefabs is empty");
    return p.list;
}

}  // namespace game
