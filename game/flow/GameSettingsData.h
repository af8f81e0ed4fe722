// GameSettingsData: every balance table of a level and the lookups over them, with the exact
// arithmetic the economy is tuned on. The scene's GameSettings owns one (loaded from
// content/settings/balance.json at start-up) and forwards its static lookups to it.
#pragma once

#include "game/flow/CostValues.h"
#include "game/flow/GemsObject.h"
#include "game/flow/IdleIncome.h"
#include "game/flow/OilCostValue.h"
#include "game/flow/OilShopSettings.h"
#include "game/flow/SettingsMaterial.h"
#include "game/flow/SettingsUpgrade.h"
#include "game/flow/SettingsUpgradeObject.h"
#include "game/flow/ShopSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class GameSettingsData {
public:
    // Authored values, in balance.json member order.
    int32_t startMoney = 0;
    std::vector<int32_t> startOil;  // one entry per oil kind
    float multiplyBalonScale = 0.0f;
    float maxScale = 0.0f;
    float multiplyCost = 0.0f;  // fraction of the held stock a shop or tank takes per step
    float speedStairs = 1.5f;
    std::vector<int32_t> oilValues;  // base pump volume per hole index
    float multiplyOilValue = 0.0f;
    float pauseTick = 0.0f;
    float oilSpeedAnimation = 0.0f;
    OilCostValue oilPumpCosts;
    float percentOpenNextLevel = 0.0f;  // percent of island oil left at which the passage is free
    CostValues costOpenLevel;           // bounded; beyond it the factor is a percent of the island's worth
    std::vector<std::string> chestPrefabs;
    float liftSpeed = 0.0f;
    OilShopSettings oilShop;
    ShopSettings gemShop;
    IdleIncome idleIncome;
    float timeFallingShardOfGround = 0.0f;
    GemsObject gems;
    std::string teleport;
    CostValues LevelFloorUpgrade;  // bounded; its factor is a percent of the open floors' value
    float additiveCostFloorOpen = 0.0f;
    CostValues HealthShardGround;
    std::vector<SettingsMaterial> groundShardLevel;
    std::vector<std::string> SecretPrefabs;
    SettingsUpgradeObject LevelBalonUpgrade;
    SettingsUpgradeObject LevelPickUpgrade;

    // Plain accessors.
    int32_t StartMoney() const { return startMoney; }
    float MultiplyBalonScale() const { return multiplyBalonScale; }
    float MaxBalonScale() const { return maxScale; }
    float ShopCost() const { return multiplyCost; }
    float StairsSpeed() const { return speedStairs; }
    const std::vector<int32_t>& OilValues() const { return oilValues; }
    float MultiplyOilValue() const { return multiplyOilValue; }
    float PauseTick() const { return pauseTick; }
    float OilSpeedAnimation() const { return oilSpeedAnimation; }
    float PercentOpenNextLevel() const { return percentOpenNextLevel; }
    float LiftSpeed() const { return liftSpeed; }
    const OilShopSettings& OilShop() const { return oilShop; }
    const ShopSettings& GemShop() const { return gemShop; }
    float TimeFallingShardOfGround() const { return timeFallingShardOfGround; }
    const std::vector<GemUtils>& GemsUtil() const { return gems.gems; }
    const std::string& Teleport() const { return teleport; }
    const std::vector<std::string>& GetChestPrefabs() const { return chestPrefabs; }
    const std::vector<std::string>& GetSecretPrefabs() const { return SecretPrefabs; }
    float AdditiveCostFloorOpen() const { return additiveCostFloorOpen; }
    float MultiplyFloorUpgrade() const { return LevelFloorUpgrade.multiplyCostOilPump; }
    int32_t MaxSizeTank() const { return idleIncome.maxSizeTank; }
    float BarrierShowWindow() const { return idleIncome.barrierShowDialogWindow; }
    int CountGroundMaterial() const { return static_cast<int>(groundShardLevel.size()); }
    // Out of range logs and yields a grey stand-in, so a bad index shows instead of crashing.
    const SettingsMaterial& GroundShardLevel(int id) const;

    // A fresh copy of startOil, one amount per oil kind.
    std::vector<double> StartOil() const;

    // Ladders: the rung itself, or beyond the last rung that rung times Multiply^(steps beyond).
    SettingsUpgrade GetBalon(int index) const;
    SettingsUpgrade GetPick(int index) const;
    SettingsUpgrade GetIdleIncome(int index) const;

    // Tables: the entry, or beyond the end factor^(steps beyond) times the last entry in 32-bit
    // float. `index` = floor number on the level + floors of earlier islands; health truncates.
    int32_t StartHealthGround(int index) const;
    // `index` = the persisted indexLevel.
    double CostMinePump(int index) const;

    // Bounded: true with the listed price, or false with the table's factor (a percentage the
    // caller prices the island from).
    bool CostOpenLevel(int index, double& cost) const;
    // Bounded: a negative index reads as 0; false with cost 0 beyond the table.
    bool GetFloor(int index, double& cost) const;

    // Pump capacity. n = floorIndex + countFloors (floors of all finished islands, from the save):
    // n == 1 gives the hole's base volume; otherwise e^(speedUp*n + 1.04) / 3.5 * base * multiplyOilValue.
    double GetOilQuantityByFloorAndHoleIndex(int floorIndex, int holeIndex, int countFloors) const;

    // A cohort's pump prices and volume growth; holds until the scene is replaced.
    void SetAbTest(const OilCostValue& newOilCost) { oilPumpCosts = newOilCost; }
};

}  // namespace game
