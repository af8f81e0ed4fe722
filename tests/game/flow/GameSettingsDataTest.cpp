#include "game/flow/GameSettingsData.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

// Each rung is a cost and a production value; multiply is the factor applied once per step past
// the last rung.
SettingsUpgradeObject Ladder(std::initializer_list<SettingsUpgrade> rungs, float multiply) {
    return SettingsUpgradeObject{std::vector<SettingsUpgrade>(rungs), multiply};
}

// One expected rung. Cost and production grow by the same factor, so index 3 gives 200 * 2.25 =
// 450 and 2 * 2.25 = 4.5.
struct LadderCase {
    int index;
    double cost;
    double production;
};

class LadderLookup : public ::testing::TestWithParam<LadderCase> {};

// Costs 100, 200 and factor 1.5: inside the ladder the rung itself, beyond it the last rung times
// 1.5^steps.
TEST_P(LadderLookup, GrowsTheLastRungGeometrically) {
    GameSettingsData data;
    data.LevelPickUpgrade = Ladder({{100, 1}, {200, 2}}, 1.5f);
    data.LevelBalonUpgrade = data.LevelPickUpgrade;
    data.idleIncome.LevelConfigIncome = data.LevelPickUpgrade;
    for (const SettingsUpgrade rung :
         {data.GetPick(GetParam().index), data.GetBalon(GetParam().index), data.GetIdleIncome(GetParam().index)}) {
        EXPECT_DOUBLE_EQ(rung.Cost, GetParam().cost);
        EXPECT_DOUBLE_EQ(rung.ProductionUpgrade, GetParam().production);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, LadderLookup,
                         ::testing::Values(LadderCase{0, 100, 1}, LadderCase{1, 200, 2},  // L - 1: last rung
                                           LadderCase{2, 300, 3},                         // L: times m
                                           LadderCase{3, 450, 4.5},                       // L + 1: times m^2
                                           LadderCase{4, 675, 6.75}));

TEST(LadderLookup, PowerIsTakenInSinglePrecision) {
    GameSettingsData data;
    data.LevelPickUpgrade = Ladder({{100, 10}}, 1.1f);
    // Index 1 is one step past the single rung, so the factor is applied once: about 110.0000024
    // rather than 110.
    const SettingsUpgrade rung = data.GetPick(1);
    // 1.1 as a float is 1.10000002384185791015625; the product itself is in double.
    EXPECT_DOUBLE_EQ(rung.Cost, 100.0 * 1.10000002384185791015625);
    EXPECT_NE(rung.Cost, 100.0 * 1.1);
}

TEST(LadderLookup, EmptyLadderLogsAndYieldsZeroRung) {
    // Must exist before the lookup, since it has to be listening when the error is logged.
    engine::LogCapture log;
    GameSettingsData data;
    const SettingsUpgrade rung = data.GetBalon(3);
    EXPECT_EQ(rung.Cost, 0.0);
    EXPECT_EQ(rung.ProductionUpgrade, 0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrade ladder is empty"));
}

struct HealthCase {
    std::vector<int32_t> table;
    float multiply;
    int index;
    int32_t expected;
};

class HealthLookup : public ::testing::TestWithParam<HealthCase> {};

// The fraction is dropped, not rounded, so 7 * 1.1 = 7.7 stays at 7 health. Converting a float
// beyond the int32 range is undefined in C++, so the huge product at index 400 has to be clamped
// before the cast.
TEST_P(HealthLookup, TruncatesTheFloatProductTowardZero) {
    GameSettingsData data;
    data.HealthShardGround = CostValues{GetParam().table, GetParam().multiply};
    EXPECT_EQ(data.StartHealthGround(GetParam().index), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, HealthLookup,
                         ::testing::Values(HealthCase{{2, 7}, 1.1f, 0, 2}, HealthCase{{2, 7}, 1.1f, 1, 7},
                                           HealthCase{{2, 7}, 1.1f, 2, 7},  // 7.7 stored as 7
                                           HealthCase{{2, 7}, 1.1f, 3, 8},  // 8.47
                                           HealthCase{{4}, 1.25f, 4, 9},    // 4 * 1.25^4 = 9.765625
                                           HealthCase{
                                               {7}, 1.1f, 400, std::numeric_limits<int32_t>::max()},  // saturates
                                           HealthCase{{5, 9}, 2.0f, -3, 5}));  // bad index reads as 0

TEST(PumpCostLookup, BeyondTheTableStaysInSinglePrecision) {
    GameSettingsData data;
    data.oilPumpCosts.OilPumpCosts = {15, 60};
    data.oilPumpCosts.multiplyCostOilPump = 3.0f;
    EXPECT_EQ(data.CostMinePump(0), 15.0);
    EXPECT_EQ(data.CostMinePump(1), 60.0);
    // One step past the table gives 60 * 3 = 180, two steps give 60 * 9 = 540. These are exact in
    // float, so the rounding shows up in the second table instead.
    EXPECT_EQ(data.CostMinePump(2), 180.0);
    EXPECT_EQ(data.CostMinePump(3), 540.0);
    data.oilPumpCosts.OilPumpCosts = {15, 7};
    data.oilPumpCosts.multiplyCostOilPump = 1.1f;
    const double cost = data.CostMinePump(2);
    // Both the factor and the product are float here, and the result is widened to double
    // afterwards. The upgrade ladders differ: they multiply in double.
    EXPECT_EQ(cost, static_cast<double>(1.1f * 7.0f));
    EXPECT_NE(cost, 7.0 * 1.10000002384185791015625);  // the product is rounded to float too
    EXPECT_NE(cost, 7.7);
}

TEST(PumpCostLookup, EmptyTableLogsAndCostsNothing) {
    engine::LogCapture log;
    GameSettingsData data;
    EXPECT_EQ(data.CostMinePump(0), 0.0);
    EXPECT_EQ(data.StartHealthGround(2), 0);
    // Each empty table is reported under its own field name, so the log tells which one is absent.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "oilPumpCosts is empty"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HealthShardGround is empty"));
}

TEST(BoundedLookups, GetFloorReadsNegativeAsZeroAndStopsAtTheEnd) {
    GameSettingsData data;
    data.LevelFloorUpgrade = CostValues{{40, 100, 200}, 60.0f};
    // Starts at a value found in no table, so a lookup that forgets to write its result is
    // noticed.
    double cost = -1;
    ASSERT_TRUE(data.GetFloor(-1, cost));
    EXPECT_EQ(cost, 40.0);
    ASSERT_TRUE(data.GetFloor(0, cost));
    EXPECT_EQ(cost, 40.0);
    ASSERT_TRUE(data.GetFloor(2, cost));
    EXPECT_EQ(cost, 200.0);
    // Index 3 is one past the last price. The factor of 60 is not applied; the lookup reports
    // failure and sets the cost to 0, and callers get the factor separately.
    EXPECT_FALSE(data.GetFloor(3, cost));
    EXPECT_EQ(cost, 0.0);
    EXPECT_FLOAT_EQ(data.MultiplyFloorUpgrade(), 60.0f);
}

TEST(BoundedLookups, CostOpenLevelPastTheEndGivesTheGrowthField) {
    GameSettingsData data;
    data.costOpenLevel = CostValues{{500, 900}, 50.0f};
    double cost = -1;
    ASSERT_TRUE(data.CostOpenLevel(1, cost));
    EXPECT_EQ(cost, 900.0);
    // On failure the output is the growth field, not a price and not 0, so a caller must look at
    // the returned flag before using the number.
    EXPECT_FALSE(data.CostOpenLevel(2, cost));
    EXPECT_EQ(cost, 50.0);
    data.costOpenLevel.OilPumpCosts.clear();  // the shipped table: always a share of the island
    EXPECT_FALSE(data.CostOpenLevel(0, cost));
    EXPECT_EQ(cost, 50.0);
}

// The volume depends on floorIndex + countFloors, where countFloors is the number of floors of
// earlier islands; holeIndex picks the base volume.
struct VolumeCase {
    int floorIndex;
    int countFloors;
    int holeIndex;
};

class PumpVolume : public ::testing::TestWithParam<VolumeCase> {
protected:
    PumpVolume() {
        // Two holes with different bases, so a lookup that takes the wrong hole gives a wrong
        // volume.
        data.oilValues = {20, 30};
        data.multiplyOilValue = 2.0f;
        data.oilPumpCosts.speedUpOilVolume = 0.3f;
    }
    GameSettingsData data;
};

TEST_P(PumpVolume, FirstFloorOfAllIslandsIsTheAuthoredValueOtherwiseExponential) {
    const auto [floorIndex, countFloors, hole] = GetParam();
    const int n = floorIndex + countFloors;
    const double base = data.oilValues[static_cast<size_t>(hole)];
    const double volume = data.GetOilQuantityByFloorAndHoleIndex(floorIndex, hole, countFloors);
    if (n == 1) {
        EXPECT_EQ(volume, base);  // untouched: neither the factor nor the exponential applies
    } else {
        // speedUp * n is a float product: 0.3f * 3 differs from 0.9 in the eighth digit.
        const double exponent = static_cast<double>(0.3f * static_cast<float>(n)) + 1.04;
        const double expected = std::pow(2.718281828459045, exponent) / 3.5 * base * 2.0;
        EXPECT_NEAR(volume, expected, std::abs(expected) * 1e-13);
        if (n != 0) {
            EXPECT_GT(std::abs(volume - std::exp(0.3 * n + 1.04) / 3.5 * base * 2.0), std::abs(expected) * 1e-10)
                << "n " << n << " must use the single-precision product";
        }
    }
}

// The cases give n = 1, 1, 0, 3 and 7. The first two reach 1 from different sides, once by the
// floor and once by the earlier floors.
INSTANTIATE_TEST_SUITE_P(Examples, PumpVolume,
                         ::testing::Values(VolumeCase{1, 0, 0}, VolumeCase{0, 1, 1}, VolumeCase{0, 0, 0},
                                           VolumeCase{3, 0, 1}, VolumeCase{2, 5, 0}));

TEST(PumpVolumeAtZero, UsesTheExponentialForm) {
    GameSettingsData data;
    data.oilValues = {20};
    data.multiplyOilValue = 1.0f;
    data.oilPumpCosts.speedUpOilVolume = 0.25f;
    // n = 0: e^1.04 / 3.5 * 20 = 16.1669...
    EXPECT_NEAR(data.GetOilQuantityByFloorAndHoleIndex(0, 0, 0), 16.16695436772, 1e-9);
    // The same data one floor on returns the authored 20, more than the 16.17 at n = 0, as the
    // exponential is skipped for n = 1 alone.
    EXPECT_EQ(data.GetOilQuantityByFloorAndHoleIndex(1, 0, 0), 20.0);
}

TEST(PumpVolume, UnknownHoleLogsAndHoldsNothing) {
    engine::LogCapture log;
    GameSettingsData data;
    data.oilValues = {20};
    EXPECT_EQ(data.GetOilQuantityByFloorAndHoleIndex(1, 1, 0), 0.0);
    // A negative index needs its own check before it is used as an unsigned vector position, where
    // it would turn into a huge number.
    EXPECT_EQ(data.GetOilQuantityByFloorAndHoleIndex(1, -1, 0), 0.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "pump hole 1 has no oil volume"));
}

TEST(SetAbTest, ReplacesPumpPricesAndVolumeGrowth) {
    GameSettingsData data;
    data.oilValues = {20};
    data.multiplyOilValue = 1.0f;
    data.oilPumpCosts.OilPumpCosts = {15};
    data.oilPumpCosts.multiplyCostOilPump = 3.0f;
    // Taken on floor 2 because n = 1 returns the authored value and would not react to a new
    // growth rate.
    const double before = data.GetOilQuantityByFloorAndHoleIndex(2, 0, 0);
    OilCostValue cohort;
    cohort.OilPumpCosts = {5, 10};
    cohort.multiplyCostOilPump = 2.0f;
    cohort.speedUpOilVolume = 0.5f;
    data.SetAbTest(cohort);
    EXPECT_EQ(data.CostMinePump(0), 5.0);
    // One step past the new table: 10 * 2 = 20. The old prices would give 15 * 9 = 135.
    EXPECT_EQ(data.CostMinePump(2), 20.0);
    // The new rate of 0.5 makes the exponent 0.5 * 2 + 1.04 = 2.04. The base volume of 20 and its
    // multiplier are not part of the cohort and stay as set.
    EXPECT_GT(data.GetOilQuantityByFloorAndHoleIndex(2, 0, 0), before);
}

TEST(GroundMaterials, OutOfRangeLogsAndFallsBack) {
    engine::LogCapture log;
    GameSettingsData data;
    data.groundShardLevel = {{"sand", {1, 1, 0, 1}}, {"clay", {1, 0, 0, 1}}};
    EXPECT_EQ(data.CountGroundMaterial(), 2);
    EXPECT_EQ(data.GroundShardLevel(1).name, "clay");
    // Index 2 equals the count and is the first invalid one. The result is a placeholder entry,
    // not the last real material, so the caller still gets something it can read.
    EXPECT_EQ(data.GroundShardLevel(2).name, "missing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ground material 2 out of range"));
}

TEST(StartOil, IsAFreshCopyPerCall) {
    GameSettingsData data;
    data.startOil = {0, 3, 1};
    std::vector<double> oil = data.StartOil();
    EXPECT_EQ(oil, (std::vector<double>{0, 3, 1}));
    // Writes to the caller's own vector. If the settings shared it, spending oil in play would
    // change the starting amounts of the next game.
    oil[1] = 99;
    EXPECT_EQ(data.StartOil()[1], 3.0);
}

}  // namespace
}  // namespace game
