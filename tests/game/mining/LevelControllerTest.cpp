// The level: floors from the layout pass, the lifts' floor count, opening the first floors, the
// oil watch, floor materials, the value queries and the plate.
#include "MiningFixture.h"

#include "game/flow/LevelComplite.h"
#include "game/mining/IslandPlateText.h"
#include "game/mining/LevelMeshChanger.h"

namespace mining_test {
namespace {

// googletest constructs a new fixture for each test, and its constructor resets the balance tables
// and the static lift state. That is why a test here may shrink the material table or open floors
// without restoring anything afterwards.
class LevelControllerTest : public MiningFixture {
protected:
    // Stops are numbered from floor -1 at y 0 and go down 5 units at a time. Lift("Lift1", 4)
    // therefore stops at floors -1, 0, 1 and 2 with y 0, -5, -10 and -15, the heights Floor()
    // gives floors 0 to 2.
    static Json Lift(const std::string& name, int stops) {
        Json lift = {{"name", name}, {"x", -2}, {"z", 4}, {"stops", Json::array()}};
        for (int i = 0; i < stops; ++i) lift["stops"].push_back({{"floor", i - 1}, {"y", -5.0f * i}});
        return lift;
    }
    // The expected numbers below depend on this shape: two blocks and two pumps on floor 0, then
    // one block and one pump on each of floors 1 and 2. That makes four pumps in all, so one dry
    // pump is a quarter of the level.
    Json ThreeFloors() {
        return Recipe({Floor(0, {Block(-4, 4), Block(4, 4)}, {Pump(-8, 0, 0), Pump(8, 1, 0)}),
                       Floor(1, {Block(0, 4, {{1, 10.0f}})}, {Pump(8, 1, 1)}),
                       Floor(2, {Block(0, 4, {{2, 10.0f}})}, {Pump(8, 2, 2)})});
    }
};

TEST_F(LevelControllerTest, LayoutGroupsBlocksIntoFloorsAndNumbersTheirPumps) {
    game::LevelController& level = Build(ThreeFloors());
    ASSERT_EQ(level.PartOfFloor.size(), 3u);
    EXPECT_EQ(level.PartOfFloor[0].Ground.size(), 2u);
    EXPECT_EQ(level.PartOfFloor[0].Pumps.size(), 2u);
    for (size_t f = 0; f < 3; ++f) {
        // Blocks carry the zero-based floor index, while pumps carry the same index plus one. Code
        // that matches a pump to a block has to allow for that shift.
        for (auto& b : level.PartOfFloor[f].Ground) EXPECT_EQ(b->floorNumber, static_cast<int>(f));
        for (auto& p : level.PartOfFloor[f].Pumps) EXPECT_EQ(p->floorNumber, static_cast<int>(f) + 1);
    }
    // The cluster ran before the gem spawner on every block.
    for (auto& b : level.PartOfFloor[0].Ground) {
        // A block of 4 x 2.5 x 1 cut into shards of 0.5 gives 8 x 5 x 2 = 80 pieces.
        EXPECT_EQ(b->allShards.size(), 8u * 5u * 2u);
        EXPECT_EQ(b->gameObject().GetComponent<game::GroundCluster>()->shards.size(), 80u);
    }
}

TEST_F(LevelControllerTest, CountFloorComesFromTheLifts) {
    struct Case {
        std::vector<int> stops;
        int countFloor;
    };
    // Without lifts the count falls back to 1. The other results fit each lift adding its stops
    // less one: 4 and 3 stops give 3 + 2 = 5, and a single lift of 6 stops also gives 5.
    for (const Case& c : {Case{{}, 1}, Case{{4, 3}, 5}, Case{{6}, 5}}) {
        Json recipe = ThreeFloors();
        if (!c.stops.empty()) {
            recipe["lifts"] = Json::array();
            for (size_t i = 0; i < c.stops.size(); ++i)
                recipe["lifts"].push_back(Lift("Lift" + std::to_string(i), c.stops[i]));
        }
        game::LevelController& level = Build(recipe);
        EXPECT_EQ(level.CountFloor, c.countFloor);
        EXPECT_EQ(level.lifts.size(), c.stops.size());
        // Build finds the controller with FindFirst, so the level of this case has to be gone
        // before the next one is built, or the lookup could return the old one.
        engine::Runtime::DestroyImmediate(level.gameObject());
    }
}

TEST_F(LevelControllerTest, OpenFirstFloorsOpensTwoStopsAndValuesFollowTheOpenedCount) {
    Json recipe = ThreeFloors();
    recipe["lifts"] = Json::array({Lift("Lift1", 4)});
    game::LevelController& level = Build(recipe);
    Tick(1);
    level.OpenFirstFloors();
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 1);
    const double floor0 = level.GetCostOnlyOpenFloor(0);
    EXPECT_GT(floor0, 0.0);
    // With the counter at 1 the query without an argument prices floor 0, so a count of n refers
    // to floor index n - 1.
    EXPECT_EQ(level.GetCostOnlyOpenFloor(), floor0);
    EXPECT_EQ(level.GetCostOnlyPreviousOpenFloor(), 0.0) << "fewer than two opened floors";

    game::LiftController::OpenNewFloor();  // a bought floor
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 2);
    // The previous floor lags one behind the newest: at count 2 it is index 0. At count 1 there
    // was no such index, hence the 0 above.
    EXPECT_EQ(level.GetCostOnlyPreviousOpenFloor(), floor0);
    // The total takes in floor 2 as well, although the counter has only reached 2 and that floor
    // is still closed.
    EXPECT_DOUBLE_EQ(level.GetAllLevelMoney(),
                     level.GetCostOnlyOpenFloor(0) + level.GetCostOnlyOpenFloor(1) + level.GetCostOnlyOpenFloor(2));
    // Out-of-range floors from data are logged and valued at 0.
    engine::LogCapture log;
    EXPECT_EQ(level.GetCostOnlyOpenFloor(7), 0.0);
    EXPECT_EQ(level.GetCostOnlyOpenFloor(-1), 0.0);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(LevelControllerTest, OilWatchCountsOnlyPumpsHoldingOilAndNeverTwice) {
    game::LevelController& level = Build(ThreeFloors());
    Tick(1);
    // Prompts are compared with this starting value, so the test holds whatever the counter read
    // after the build.
    const int prompts0 = level.LevelCompleteShown();
    std::vector<game::OilPumpTrigger*> pumps;
    for (auto& f : level.PartOfFloor)
        for (auto& p : f.Pumps) pumps.push_back(p.Get());
    ASSERT_EQ(pumps.size(), 4u);
    // The pump has to be emptied before OilSubscribe, because the watch decides at subscription
    // which pumps it counts.
    pumps[0]->SetValueFromSaveData(0.0f, true);  // already dry

    level.OilSubscribe();
    // A repeated subscription must leave the count at 3. Counting the pumps again would give 6,
    // and the prompt would then wait for pumps that do not exist.
    level.OilSubscribe();
    EXPECT_EQ(level.WatchedPumps(), 3);
    // Three of the four pumps are untouched and one is empty: 3 / 4 = 75 percent.
    EXPECT_NEAR(level.GetPercentFromOil(), 75.0f, 1e-4f);

    pumps[0]->TakeOil(1.0);  // a dry pump is not watched
    // The amount is far more than a pump holds, so one call empties it. The loop stops before the
    // last pump to show that two dry pumps out of three watched do not raise the prompt.
    for (size_t i = 1; i < 3; ++i) pumps[i]->TakeOil(1e9);
    EXPECT_EQ(level.LevelCompleteShown() - prompts0, 0);
    pumps[3]->TakeOil(1e9);
    EXPECT_EQ(level.LevelCompleteShown() - prompts0, 1);
    EXPECT_EQ(level.WatchedPumps(), 0);
}

TEST_F(LevelControllerTest, EveryPumpDryAtSubscriptionNeverShowsThePrompt) {
    game::LevelController& level = Build(ThreeFloors());
    Tick(1);
    for (auto& f : level.PartOfFloor)
        for (auto& p : f.Pumps) p->SetValueFromSaveData(0.0f, true);
    // The island's start-up watch saw them run dry; a watch taken now finds nothing to watch.
    const int prompts0 = level.LevelCompleteShown();
    level.OilSubscribe();
    EXPECT_EQ(level.WatchedPumps(), 0);
    EXPECT_EQ(level.LevelCompleteShown() - prompts0, 0);
}

TEST_F(LevelControllerTest, TwoMaterialsAlternateAndARepeatedFloorKeepsItsMaterial) {
    game::GameSettingsData balance = game::GameContent::Balance();
    // With exactly two materials each new floor has only one legal choice, the one the floor
    // before it did not use, so the random pick cannot hide a mistake.
    balance.groundShardLevel.resize(2);
    game::GameContent::SetBalance(balance);
    Json floors = Json::array();
    for (int f = 0; f < 6; ++f) floors.push_back(Floor(f, {Block(0, 2)}, {Pump(8, 0, 0)}));
    game::LevelController& level = Build(Recipe(floors));
    // A second entry of floor 1 right after the first one.
    level.PartOfFloor.insert(level.PartOfFloor.begin() + 2, level.PartOfFloor[1]);
    // Entries now stand for floors 0, 1, 1, 2, 3, 4, 5, so a valid result is 0, 1, 1, 0, 1, 0, 1
    // or its mirror image. Several seeds cover both starting materials more reliably than one
    // would.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::InitState(seed);
        level.RandomizeLevelMaterial();
        std::vector<int> m;
        for (auto& f : level.PartOfFloor) m.push_back(f.Ground[0]->IndexMaterial);
        EXPECT_EQ(m[1], m[2]) << "the repeated floor";
        EXPECT_NE(m[2], m[3]) << "the repeat did not move prev";
        for (size_t i = 0; i + 1 < m.size(); ++i)
            if (i != 1) {
                EXPECT_NE(m[i], m[i + 1]) << "entries " << i << ", " << i + 1;
            }
        for (int v : m) EXPECT_TRUE(v == 0 || v == 1);
    }
}

TEST_F(LevelControllerTest, FewerThanTwoMaterialsAreLoggedAndSkipped) {
    game::GameSettingsData balance = game::GameContent::Balance();
    balance.groundShardLevel.resize(1);
    game::GameContent::SetBalance(balance);
    game::LevelController& level = Build(ThreeFloors());
    // The island's start-up gave every block its material; a value no pass would give shows that
    // this one leaves them alone.
    for (auto& f : level.PartOfFloor)
        for (auto& b : f.Ground) b->IndexMaterial = 7;
    engine::LogCapture log;
    level.RandomizeLevelMaterial();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least 2"));
    for (auto& f : level.PartOfFloor)
        for (auto& b : f.Ground) EXPECT_EQ(b->IndexMaterial, 7);
}

TEST_F(LevelControllerTest, PlateShowsTheWordOneBlankAndTheNumber) {
    Json recipe = ThreeFloors();
    // The plate comes from the recipe's level section, so it has to be added before Build.
    recipe["level"]["plate"] = {{"position", {0, 0, 0}}};
    game::LevelController& level = Build(recipe);
    level.SetTextIslandNumber(3);
    ASSERT_TRUE(level.islandNumber);
    EXPECT_EQ(level.islandNumber->text, "Island 3");
}

TEST_F(LevelControllerTest, ShaftLookIgnoresIndexesOutsideItsLooks) {
    engine::GameObject& shaft = scene->CreateObject("Shaft");
    std::vector<engine::Ref<engine::GameObject>> looks;
    for (int i = 0; i < 3; ++i) looks.emplace_back(&engine::GameObject::Create("Look", &shaft.transform()));
    auto& changer = shaft.AddComponent<game::LevelMeshChanger>();
    changer.SetMeshs(looks);
    changer.SetNewLevel(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->activeSelf(), i == 1);
    // -1 and 3 are the first indexes outside the three looks on either side. Look 1 must stay on,
    // so a bad index has to be rejected before any look is switched off.
    for (int bad : {-1, 3, 99}) {
        changer.SetNewLevel(bad);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->activeSelf(), i == 1) << bad;
    }
}

}  // namespace
}  // namespace mining_test
