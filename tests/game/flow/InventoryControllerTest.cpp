#include "game/flow/InventoryController.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

class Inventory : public ::testing::Test {
protected:
    void SetUp() override {
        InventoryController::ResetHolders();
        // Zero capacity is the starting point; a test that needs room sets its own.
        InventoryController::MaxOilVolume(0.0);
        settings.multiplyCost = 0.1f;
        settings.oilShop.CostOneUnit.OilPumpCosts = {2, 3, 5};
        settings.gems.gems = {{1, {}}, {2, {}}, {4, {}}};
    }
    void TearDown() override { InventoryController::ResetHolders(); }

    GameSettingsData settings;
};

TEST_F(Inventory, RemaindersBelowOneNeitherFillNorCount) {
    InventoryController::Oil.Value({0.4, 3, 5});
    // The 0.4 is left out, so 3 + 5 = 8 units count and 9 - 8 = 1 is free, just enough to take
    // more. With 8.5 only half a unit is free, which is too little.
    InventoryController::MaxOilVolume(9);
    EXPECT_EQ(InventoryController::GetOilValue(), 8.0);
    EXPECT_TRUE(InventoryController::OilTake());
    EXPECT_EQ(InventoryController::GetUnusedOil(), 1.0);
    EXPECT_FLOAT_EQ(InventoryController::OilValueFullness(), 8.0f / 9.0f);
    InventoryController::MaxOilVolume(8.5);
    EXPECT_FALSE(InventoryController::OilTake());
}

TEST_F(Inventory, FullnessOfABalloonWithoutCapacityIsZero) {
    InventoryController::Oil.Value({3});
    // Capacity is still 0 from SetUp, so a plain 3 / 0 would give infinity.
    EXPECT_EQ(InventoryController::OilValueFullness(), 0.0f);
}

// One call and its outcome: the index of the kind taken from, or -1 when there is nothing to take,
// the amount taken, and the whole holder afterwards.
struct GemStep {
    int32_t result;
    int32_t value;
    std::vector<int32_t> after;
};

struct GemCase {
    const char* name;
    std::vector<int32_t> gems;
    float shopCost;
    std::vector<GemStep> steps;
};

// Takes the fixture from Inventory and only the parameter from WithParamInterface, since
// TestWithParam would bring in a second Test base.
class GemBatch : public Inventory, public ::testing::WithParamInterface<GemCase> {};

TEST_P(GemBatch, TakesFromOneKindPerCallInTableOrder) {
    settings.multiplyCost = GetParam().shopCost;
    InventoryController::Gems.Value(GetParam().gems);
    int notifications = 0;
    InventoryController::Gems.SubscripeChanges([&](const std::vector<int32_t>&) { ++notifications; });
    // Subscribing calls the handler at once with the current value, so the count restarts to cover
    // the takes alone.
    notifications = 0;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const GemStep& step = GetParam().steps[i];
        // A value no case expects, which shows that the call writes its output even when it takes
        // nothing.
        int32_t value = -7;
        EXPECT_EQ(InventoryController::GetIndexGem(value, settings), step.result) << "step " << i;
        EXPECT_EQ(value, step.value) << "step " << i;
        EXPECT_EQ(InventoryController::Gems.Value(), step.after) << "step " << i;
    }
    int expectedNotifications = 0;
    for (const GemStep& step : GetParam().steps) expectedNotifications += step.result >= 0 ? 1 : 0;
    EXPECT_EQ(notifications, expectedNotifications);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GemBatch,
    ::testing::Values(
        // 12 * 0.1 = 1.2 -> one gem; 11 * 0.1 = 1.1 >= the last gem of kind 1; then kind 2.
        GemCase{"ExampleSequence", {0, 2, 10}, 0.1f, {{1, 1, {0, 1, 10}}, {1, 1, {0, 0, 10}}, {2, 1, {0, 0, 9}}}},
        GemCase{"BatchBelowOneTakesOne", {0, 0, 5}, 0.1f, {{2, 1, {0, 0, 4}}}},
        GemCase{"WholePartOfBatch", {0, 0, 37}, 0.1f, {{2, 3, {0, 0, 34}}}},
        GemCase{"BatchCoversTheKind", {0, 3, 30}, 0.5f, {{1, 3, {0, 0, 30}}, {2, 15, {0, 0, 15}}}},
        GemCase{"NothingHeld", {0, 0, 0}, 0.1f, {{-1, 0, {0, 0, 0}}}}, GemCase{"NoGemArray", {}, 0.1f, {{-1, 0, {}}}}),
    [](const ::testing::TestParamInfo<GemCase>& info) { return std::string(info.param.name); });

// Same layout as GemStep, but a call that takes nothing reports the amount -1 instead of 0.
struct OilStep {
    int32_t result;
    double value;
    std::vector<double> after;
};

struct OilCase {
    const char* name;
    std::vector<double> oil;
    double capacity;
    std::vector<OilStep> steps;
};

class OilBatch : public Inventory, public ::testing::WithParamInterface<OilCase> {};

// ShopCost 0.25 and maxTime 5: batch = capacity / 20.
TEST_P(OilBatch, TakesFromTheFirstKindHoldingAtLeastOne) {
    settings.multiplyCost = 0.25f;
    InventoryController::MaxOilVolume(GetParam().capacity);
    InventoryController::Oil.Value(GetParam().oil);
    int notifications = 0;
    InventoryController::Oil.SubscripeChanges([&](const std::vector<double>&) { ++notifications; });
    notifications = 0;
    int expectedNotifications = 0;
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const OilStep& step = GetParam().steps[i];
        double value = -7;
        EXPECT_EQ(InventoryController::GetIndexOil(value, 5.0, settings), step.result) << "step " << i;
        EXPECT_DOUBLE_EQ(value, step.value) << "step " << i;
        EXPECT_EQ(InventoryController::Oil.Value(), step.after) << "step " << i;
        expectedNotifications += step.result >= 0 ? 1 : 0;
    }
    EXPECT_EQ(notifications, expectedNotifications);
}

INSTANTIATE_TEST_SUITE_P(Cases, OilBatch,
                         ::testing::Values(OilCase{"BatchThenRestThenNextKind",
                                                   {0.5, 12, 3},
                                                   100,
                                                   {{1, 5, {0.5, 7, 3}},
                                                    {1, 5, {0.5, 2, 3}},
                                                    {1, 2, {0.5, 0, 3}},
                                                    {2, 3, {0.5, 0, 0}},
                                                    {-1, -1, {0.5, 0, 0}}}},
                                           OilCase{"BatchBelowOneTakesOne", {3}, 10, {{0, 1, {2}}}},
                                           OilCase{"OnlyARemainder", {0.7}, 100, {{-1, -1, {0.7}}}},
                                           OilCase{"EqualToBatchTakesAll", {0, 5}, 100, {{1, 5, {0, 0}}}}),
                         [](const ::testing::TestParamInfo<OilCase>& info) { return std::string(info.param.name); });

TEST_F(Inventory, CostInInventoryCountsRemaindersAndGems) {
    InventoryController::Oil.Value({1.5, 2, 0.5});
    InventoryController::Gems.Value({1, 0, 2});
    // 1.5*2 + 2*3 + 0.5*5 + 1*1 + 2*4
    EXPECT_DOUBLE_EQ(InventoryController::GetCostInInventory(settings), 20.5);
    // Counts pieces, not their cost: 1 + 0 + 2.
    EXPECT_EQ(InventoryController::CountGems(), 3.0);
}

TEST_F(Inventory, StartValuesComeFromTheBalance) {
    settings.startMoney = 40;
    settings.startOil = {0, 2, 0};
    std::vector<double> moneySeen;
    InventoryController::Money.SubscripeChanges([&](const double& v) { moneySeen.push_back(v); });
    InventoryController::SetStartValues(settings);
    // The 0 comes from subscribing and the 40 from SetStartValues, so the start values go into the
    // existing holder and reach its subscribers.
    EXPECT_EQ(moneySeen, (std::vector<double>{0, 40}));
    EXPECT_EQ(InventoryController::Oil.Value(), (std::vector<double>{0, 2, 0}));
    EXPECT_EQ(InventoryController::Gems.Value(), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(Inventory, ResetGivesFreshHoldersWithoutOldSubscribers) {
    int calls = 0;
    InventoryController::Money.SubscripeChanges([&](const double&) { ++calls; });
    InventoryController::PowerBonus.Value(3);
    InventoryController::OpenPower.Value(true);
    InventoryController::ResetHolders();
    InventoryController::Money.Value(10);
    // The single call is the one made on subscribing; the 10 went to a new holder that does not
    // know this handler.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(InventoryController::PowerBonus.Value(), 0);
    EXPECT_FALSE(InventoryController::OpenPower.Value());
    EXPECT_TRUE(InventoryController::Oil.Value().empty());
}

}  // namespace
}  // namespace game
