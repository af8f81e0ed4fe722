#include "game/flow/BalanceCheck.h"
#include "game/flow/BalanceLoader.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

std::filesystem::path BalancePath() { return BalanceLoader::DefaultPath(DEEPISLE_CONTENT_DIR); }

// Parses the file without the loader, so tests can remove or distort raw members before the loader
// sees them. If the file cannot be opened the text is empty and the parse throws, which fails the
// calling test.
Json ShippedJson() {
    std::ifstream file(BalancePath());
    std::stringstream text;
    text << file.rdbuf();
    return Json::parse(text.str());
}

GameSettingsData ShippedData() {
    GameSettingsData data;
    std::vector<std::string> errors;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(BalanceLoader::LoadFile(BalancePath(), data, errors)) << ::testing::PrintToString(errors);
    return data;
}

TEST(ShippedBalance, LoadsAndPassesTheContentCheck) {
    GameSettingsData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(BalanceLoader::LoadFile(BalancePath(), data, errors)) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors, ::testing::IsEmpty());
    // Every pump position the islands may use (hole indexes 0..3) needs a volume.
    EXPECT_THAT(CheckBalance(data, 4), ::testing::IsEmpty());

    // The exact numbers below pin the shipped balance, so a deliberate change to these values in
    // the file has to be repeated here.
    EXPECT_EQ(data.StartMoney(), 40);
    EXPECT_EQ(data.StartOil().size(), 3u);
    EXPECT_EQ(data.GemsUtil().size(), 6u);
    EXPECT_GE(data.CountGroundMaterial(), 2);
    EXPECT_EQ(data.GetPick(0).ProductionUpgrade, 1.0);
    EXPECT_EQ(data.GetBalon(0).ProductionUpgrade, 25.0);
    EXPECT_FLOAT_EQ(data.StairsSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(data.oilPumpCosts.speedUpOilVolume, 0.08f);
    double cost = 0;
    // False does not mean that no price was found: the call still fills in `cost`, as the next
    // line checks.
    EXPECT_FALSE(data.CostOpenLevel(0, cost));
    EXPECT_EQ(cost, 50.0);
}

TEST(ShippedBalance, FirstIslandPumpsFillAboutOneStartingBalloon) {
    const GameSettingsData data = ShippedData();
    const double tank = data.GetBalon(0).ProductionUpgrade;
    const double firstPump = data.GetOilQuantityByFloorAndHoleIndex(1, 0, 0);
    // With the shipped tank of 25 the first pump must give between 12.5 and 37.5.
    EXPECT_GE(firstPump, tank * 0.5);
    EXPECT_LE(firstPump, tank * 1.5);
    // The exponential form takes over at floor 2 without a drop.
    EXPECT_GT(data.GetOilQuantityByFloorAndHoleIndex(2, 0, 0), firstPump);
}

TEST(BalanceLoader, OptionalMembersKeepTheirCodeDefaults) {
    Json json = ShippedJson();
    json.erase("speedStairs");
    // The shipped value is 0.08 and the code default 0.25, so reading 0.25 proves that the default
    // was used. For the stairs both sources give 1.5, so that check only shows that the missing
    // member is accepted.
    json["oilPumpCosts"].erase("speedUpOilVolume");
    GameSettingsData data;
    std::vector<std::string> errors;
    ASSERT_TRUE(BalanceLoader::LoadText(json.dump(), "balance.json", data, errors));
    EXPECT_FLOAT_EQ(data.speedStairs, 1.5f);
    EXPECT_FLOAT_EQ(data.oilPumpCosts.speedUpOilVolume, 0.25f);
}

// One faulty text and the message it must cause. `name` becomes the end of the test's name, so it
// has to be unique and made of letters and digits.
struct BrokenText {
    const char* name;
    // A function and not a string, so the shipped file is read when the test runs and not while
    // the test cases are being registered.
    std::function<std::string()> text;
    const char* expectedFragment;
};

// Parses the file afresh on each call, so one case's change cannot reach another.
std::string Mutated(const std::function<void(Json&)>& change) {
    Json json = ShippedJson();
    change(json);
    return json.dump();
}

class BalanceLoaderRejects : public ::testing::TestWithParam<BrokenText> {};

TEST_P(BalanceLoaderRejects, ReportsTheProblemAndLeavesSettingsUntouched) {
    engine::LogCapture log;
    GameSettingsData data;
    data.startMoney = 1234;  // sentinel: a failed load must not overwrite what is there
    std::vector<std::string> errors;
    EXPECT_FALSE(BalanceLoader::LoadText(GetParam().text(), "balance.json", data, errors));
    EXPECT_EQ(data.startMoney, 1234);
    // Other errors may stand beside the expected one, but however many there are, the rejection
    // itself is logged exactly once.
    EXPECT_THAT(errors, ::testing::Contains(::testing::HasSubstr(GetParam().expectedFragment)))
        << ::testing::PrintToString(errors);
    EXPECT_EQ(log.Count("BalanceLoader: balance.json rejected"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceLoaderRejects,
    ::testing::Values(
        BrokenText{"NotJson", [] { return std::string("{\"startMoney\": "); }, "not valid JSON"},
        BrokenText{"RootNotObject", [] { return std::string("[1, 2]"); }, "(root): expected an object"},
        BrokenText{"MissingMember", [] { return Mutated([](Json& j) { j.erase("startMoney"); }); },
                   "startMoney: missing member"},
        BrokenText{"TextForNumber", [] { return Mutated([](Json& j) { j["startMoney"] = "40"; }); },
                   "startMoney: expected a whole number"},
        BrokenText{"Typo", [] { return Mutated([](Json& j) { j["startMony"] = 40; }); }, "startMony: unknown member"},
        BrokenText{"FractionInIntTable", [] { return Mutated([](Json& j) { j["oilValues"][1] = 20.5; }); },
                   "oilValues[1]: expected a whole number"},
        BrokenText{"IntOverflow", [] { return Mutated([](Json& j) { j["startMoney"] = 3000000000LL; }); },
                   "startMoney: does not fit a 32-bit integer"},
        BrokenText{"ColourOutOfRange",
                   [] { return Mutated([](Json& j) {
                            j["groundShardLevel"][0]["color"] = {2, 0, 0};
                        }); },
                   "groundShardLevel[0].color: colour channels run from 0 to 1"},
        BrokenText{"RungWithoutCost",
                   [] { return Mutated([](Json& j) { j["LevelPickUpgrade"]["Upgrade"][3].erase("Cost"); }); },
                   "LevelPickUpgrade.Upgrade[3].Cost: missing member"},
        BrokenText{"NestedTypo", [] { return Mutated([](Json& j) { j["oilShop"]["CostOneUnit"]["multiply"] = 1; }); },
                   "oilShop.CostOneUnit.multiply: unknown member"},
        BrokenText{"GemWithoutMaterial",
                   [] { return Mutated([](Json& j) { j["gems"]["gems"][2].erase("Material"); }); },
                   "gems.gems[2].Material: missing member"}),
    [](const ::testing::TestParamInfo<BrokenText>& info) { return std::string(info.param.name); });

TEST(BalanceLoader, MissingFileIsReportedNotThrown) {
    engine::LogCapture log;
    GameSettingsData data;
    std::vector<std::string> errors;
    EXPECT_FALSE(BalanceLoader::LoadFile("/nonexistent/balance.json", data, errors));
    // Exactly one error is expected: the loader stops at the missing file and does not go on to
    // report absent members.
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("cannot open the balance file")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open the balance file"));
}

// One change to loaded settings and the problem it must cause. The changes are made after loading,
// so they reach the check without passing the loader.
struct BrokenTable {
    const char* name;
    std::function<void(GameSettingsData&)> change;
    // Passed to CheckBalance as the number of hole positions in use, which decides how many oil
    // volumes are needed.
    int pumpHoleCount;
    const char* expectedFragment;
};

class CheckBalanceRejects : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(CheckBalanceRejects, NamesTheTableTheLookupsCannotServe) {
    // A fresh copy for each case, so the changes do not add up.
    GameSettingsData data = ShippedData();
    GetParam().change(data);
    const auto problems = CheckBalance(data, GetParam().pumpHoleCount);
    EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(GetParam().expectedFragment)))
        << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBalanceRejects,
    ::testing::Values(
        BrokenTable{"EmptyStartOil", [](GameSettingsData& d) { d.startOil.clear(); }, 1, "startOil is empty"},
        BrokenTable{"HoleWithoutVolume", [](GameSettingsData& d) { d.oilValues = {20}; }, 2,
                    "oilValues has 1 entries but pumps use 2 hole positions"},
        BrokenTable{"NoOilValues", [](GameSettingsData& d) { d.oilValues.clear(); }, 0, "oilValues has 0 entries"},
        BrokenTable{"OneGroundMaterial", [](GameSettingsData& d) { d.groundShardLevel.resize(1); }, 1,
                    "at least two are needed"},
        BrokenTable{"NoGems", [](GameSettingsData& d) { d.gems.gems.clear(); }, 1, "gems.gems is empty"},
        BrokenTable{"NoHealth", [](GameSettingsData& d) { d.HealthShardGround.OilPumpCosts.clear(); }, 1,
                    "HealthShardGround.OilPumpCosts is empty"},
        BrokenTable{"ZeroHealth", [](GameSettingsData& d) { d.HealthShardGround.OilPumpCosts[2] = 0; }, 1,
                    "HealthShardGround[2] is 0"},
        BrokenTable{"HealthGrowthZero", [](GameSettingsData& d) { d.HealthShardGround.multiplyCostOilPump = 0; }, 1,
                    "HealthShardGround.multiplyCostOilPump must be above 0"},
        BrokenTable{"NoPumpPrices", [](GameSettingsData& d) { d.oilPumpCosts.OilPumpCosts.clear(); }, 1,
                    "oilPumpCosts.OilPumpCosts is empty"},
        BrokenTable{"NoPickLadder", [](GameSettingsData& d) { d.LevelPickUpgrade.Upgrade.clear(); }, 1,
                    "LevelPickUpgrade.Upgrade is empty"},
        BrokenTable{"NoBalloonLadder", [](GameSettingsData& d) { d.LevelBalonUpgrade.Upgrade.clear(); }, 1,
                    "LevelBalonUpgrade.Upgrade is empty"},
        BrokenTable{"NoIncomeLadder", [](GameSettingsData& d) { d.idleIncome.LevelConfigIncome.Upgrade.clear(); }, 1,
                    "idleIncome.LevelConfigIncome.Upgrade is empty"},
        BrokenTable{"BalloonWithoutCapacity",
                    [](GameSettingsData& d) { d.LevelBalonUpgrade.Upgrade[0].ProductionUpgrade = 0; }, 1,
                    "LevelBalonUpgrade.Upgrade[0].ProductionUpgrade must be above 0"},
        BrokenTable{"OilKindWithoutPrice", [](GameSettingsData& d) { d.oilShop.CostOneUnit.OilPumpCosts.pop_back(); },
                    1, "oilShop.CostOneUnit has 2 prices for 3 oil kinds"},
        BrokenTable{"OilKindWithoutLook", [](GameSettingsData& d) { d.oilShop.material.pop_back(); }, 1,
                    "oilShop.material has 2 looks for 3 oil kinds"},
        BrokenTable{"ShopTakesNothing", [](GameSettingsData& d) { d.multiplyCost = 0; }, 1,
                    "multiplyCost must be in (0, 1]"},
        BrokenTable{"ShopTakesTooMuch", [](GameSettingsData& d) { d.multiplyCost = 1.5f; }, 1,
                    "multiplyCost must be in (0, 1]"},
        BrokenTable{"StalledShop", [](GameSettingsData& d) { d.gemShop.Speed = 0; }, 1,
                    "gemShop.Speed must be above 0"},
        BrokenTable{"NoTankSize", [](GameSettingsData& d) { d.idleIncome.maxSizeTank = 0; }, 1,
                    "idleIncome.maxSizeTank must be above 0"}),
    [](const ::testing::TestParamInfo<BrokenTable>& info) { return std::string(info.param.name); });

// The counterpart to the cases above: these two cost tables may be empty, while an empty pump
// price table or upgrade ladder is a problem.
TEST(CheckBalance, BoundedTablesMayBeEmpty) {
    GameSettingsData data = ShippedData();
    data.costOpenLevel.OilPumpCosts.clear();
    data.LevelFloorUpgrade.OilPumpCosts.clear();
    EXPECT_THAT(CheckBalance(data, 4), ::testing::IsEmpty());
}

TEST(CheckBalance, EmptySettingsListEveryMissingTable) {
    const auto problems = CheckBalance(GameSettingsData{}, 2);
    // A lower bound, so adding another check does not break the test. It also shows that the check
    // goes on after its first finding and copes with tables that are all empty.
    EXPECT_GE(problems.size(), 10u);
}

}  // namespace
}  // namespace game
