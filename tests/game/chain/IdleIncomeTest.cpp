// The idle-income station of island 1 as the game builds it: capacity by level, the hourly income
// while playing and while away, the offline message, collection into the balloon, the panel, and
// the station's state through a real save and restart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/economy/IdleIncomePanel.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/LevelController.h"
#include "game/mining/ParticleValuesSpawner.h"

using namespace game;

namespace {

// Runs the idle-income station on a fully loaded island 1 and checks its amounts, prices and saved
// state. SetUp launches the game and Find takes the station from LevelController and the tank from
// the station; tests then edit the settings, build the station and either step frames or shift
// recorded time. Both pointers belong to the island in play, so Find must run again after a
// restart or a change of island.
class IdleIncomeTest : public ChainFixture {
protected:
    void SetUp() override {
        ChainFixture::SetUp();
        LaunchGame();
        ASSERT_EQ(ActiveScene(), "Level_1");
        Find();
    }
    void Find() {
        station = LevelController::Instance()->IdleIncomeBase.Get();
        ASSERT_NE(station, nullptr);
        tank = station->tank.Get();
        ASSERT_NE(tank, nullptr);
    }
    // A reference to the settings the game itself reads, so a test's edit takes effect without a
    // reload.
    GameSettingsData& Settings() { return GameSettings::Instance()->data; }
    // Builds the station without the panel, so no price is checked here. The 90 frames also move
    // the clock on by 1.5 s, which tests that count production time must include.
    void Build() {
        GameController::IdleOpen = true;
        station->BuyIncome();
        Tick(90);  // the parts build up one after another
    }
    IdleIncomeTrigger* station = nullptr;
    IdleIncomeTankOil* tank = nullptr;
};

}  // namespace

TEST_F(IdleIncomeTest, CapacityGrowsByAFifthALevel) {
    // The expected numbers rest on this base: 100, then 100 x 1.2 = 120, then 120 x 1.2 = 144.
    ASSERT_EQ(Settings().MaxSizeTank(), 100);
    const float expected[] = {100.0f, 120.0f, 144.0f};
    for (int level = 0; level < 3; ++level)
        EXPECT_FLOAT_EQ(static_cast<float>(IdleIncomeTankOil::Capacity(level)), expected[level]) << "level " << level;
}

TEST_F(IdleIncomeTest, TheStationIsHiddenUntilBoughtAndThenFillsByTheHour) {
    EXPECT_FALSE(station->StationRoot()->activeSelf()) << "unbuilt at the very first start";
    // 36 per hour is one unit every 3600 / 36 = 100 s.
    Settings().idleIncome.LevelConfigIncome.Upgrade[0].ProductionUpgrade = 36;
    Build();
    EXPECT_TRUE(station->StationRoot()->activeSelf());
    EXPECT_TRUE(tank->IsNullOil());
    Tick(60 * 98);  // 99.5 s since the purchase
    EXPECT_EQ(tank->GetCountIncome(), 0.0);
    // Two more seconds bring the total to 101.5 s, past the first unit but far from the second at
    // 200 s.
    Tick(60 * 2);
    EXPECT_EQ(tank->GetCountIncome(), 1.0) << "the first unit comes just after 100 s at 36 per hour";
}

TEST_F(IdleIncomeTest, TimeAwayFillsTheTankAtOnceAndABackwardClockGivesNothing) {
    Build();
    struct Row {
        double secondsAway;
        double perHour;
        double stored;
        double expected;
    };
    const Row table[] = {
        {(24 + 2) * 3600.0 + 30 * 60, 10, 0, 100},  // 265 units, clamped to the capacity
        {-5 * 3600.0, 10, 40, 40},                  // a clock set back: nothing added, nothing taken
        {2 * 3600.0, 10, 30, 50},
        {90 * 24 * 3600.0, 1e300, 0, 100},  // rate x hours overflows a float: still the capacity
    };
    for (const Row& row : table) {
        Settings().idleIncome.LevelConfigIncome.Upgrade[0].ProductionUpgrade = row.perHour;
        tank->IncomeValue(-1e9);
        tank->IncomeValue(row.stored);
        SaveData record;
        record.lastQuit = engine::WallClock::LocalNow().AddSeconds(-row.secondsAway).ToText();
        station->SetIncomeValue(record);
        EXPECT_EQ(tank->GetCountIncome(), row.expected) << row.secondsAway << " s away at " << row.perHour;
    }
}

TEST_F(IdleIncomeTest, TheOfflineMessageShowsFromTheBarrier) {
    Build();
    Settings().idleIncome.barrierShowDialogWindow = 0.8f;
    std::vector<std::string> messages;
    EventManager::ShowDialogMessage.Add([&](const std::string& text) { messages.push_back(text); });
    tank->IncomeValue(79, true);
    EXPECT_TRUE(messages.empty()) << "79% full";
    // Adds to the 79 already there: 80 of 100 is exactly the 0.8 barrier, so reaching it is
    // enough.
    tank->IncomeValue(1, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " 80/100<sprite index=0>");
}

TEST_F(IdleIncomeTest, CollectionMovesAShareAFrameIntoTheBalloonAndShowsIt) {
    Build();
    auto* popups = ParticleValuesSpawner::Instance();
    ASSERT_NE(popups, nullptr);
    Settings().multiplyCost = 0.1f;
    const int kind = station->OilIndex;
    struct Row {
        double inTank;
        double balloonRoom;
        double moved;
    };
    for (const Row row : {Row{50, 100, 5}, Row{5, 100, 1}, Row{50, 0.9, 0}, Row{50, 3.5, 3}}) {
        tank->IncomeValue(-1e9);
        tank->IncomeValue(row.inTank);
        InventoryController::Oil.Edit().assign(InventoryController::Oil.Value().size(), 0.0);
        InventoryController::MaxOilVolume(row.balloonRoom);
        const int shown = popups->PopupsShown();
        station->isPlayer = true;
        Tick(1);
        station->isPlayer = false;
        EXPECT_EQ(InventoryController::Oil.Value()[static_cast<size_t>(kind)], row.moved)
            << row.inTank << " in the tank";
        EXPECT_EQ(tank->GetCountIncome(), row.inTank - row.moved);
        EXPECT_EQ(popups->PopupsShown() - shown, row.moved > 0 ? 1 : 0) << "an oil pop-up for what was taken";
        Tick(12);  // past the pop-ups' spacing
    }
}

TEST_F(IdleIncomeTest, ThePanelBuildsThenUpgradesForMoneyHeld) {
    auto* panel = engine::Runtime::FindFirst<IdleIncomePanel>(true);
    ASSERT_NE(panel, nullptr);
    panel->currentIncome = engine::Ref<IdleIncomeTrigger>(station);
    panel->ChangeValues();
    EXPECT_EQ(panel->cost, 200.0);
    InventoryController::Money.Value(150.0);
    panel->OnClickUpgradeButton();
    EXPECT_FALSE(GameController::IdleOpen) << "not enough money";
    EXPECT_EQ(InventoryController::Money.Value(), 150.0);
    InventoryController::Money.Value(1000.0);
    panel->OnClickUpgradeButton();
    EXPECT_TRUE(GameController::IdleOpen);
    EXPECT_EQ(InventoryController::Money.Value(), 800.0);
    EXPECT_EQ(panel->cost, 400.0) << "the next offer is level 1";
    panel->OnClickUpgradeButton();
    EXPECT_EQ(GameController::LevelIdleIncoming, 1);
    EXPECT_EQ(InventoryController::Money.Value(), 400.0);
    EXPECT_EQ(IdleIncomePanel::FillPlaceholders("Level {0}: {1} oil per hour", {"2", "90"}),
              "Level 2: 90 oil per hour");
    EXPECT_EQ(IdleIncomePanel::FillPlaceholders("{0}{", {"a"}), "a");
}

TEST_F(IdleIncomeTest, TheStationComesBackAfterARestartWithTheTimeAwayAdded) {
    Build();
    // An hour at this level ends at 37 + 90 = 127, below the capacity of 144, so the clamp cannot
    // hide a wrong amount.
    GameController::LevelIdleIncoming = 2;  // 90 per hour, 144 units
    tank->IncomeValue(37);
    Restart();               // the quit saves
    // The hour passes after the quit and before the island loads, so it counts as time away and
    // not as play.
    clock->Advance(3600.0);  // an hour away
    LaunchGame();
    Find();
    EXPECT_TRUE(GameController::IdleOpen);
    EXPECT_EQ(GameController::LevelIdleIncoming, 2);
    EXPECT_TRUE(station->StationRoot()->activeSelf());
    EXPECT_NEAR(tank->GetCountIncome(), 37 + 90, 1.0);
}

TEST_F(IdleIncomeTest, ADamagedStoredAmountGivesAValidTank) {
    Build();
    tank->IncomeValue(20);
    runtime->SendApplicationFocus(false);
    // One amount below empty, one far above the capacity and one that is not finite.
    for (double stored : {-5.0, 1e30, std::numeric_limits<double>::infinity()}) {
        engine::json::Json state = engine::json::Json::parse(engine::Prefs::GetString(StoreKeys::LevelData));
        state["IdleIncomeData"]["IncomeValue"] = stored;
        engine::Prefs::SetString(StoreKeys::LevelData, state.dump());
        Restart();
        LaunchGame(120);
        Find();
        const double content = tank->GetCountIncome();
        // The exact content is left open; it must be finite and lie between zero and the capacity
        // of the restored level.
        EXPECT_TRUE(std::isfinite(content)) << stored;
        EXPECT_GE(content, 0.0) << stored;
        EXPECT_LE(content, IdleIncomeTankOil::Capacity(GameController::LevelIdleIncoming)) << stored;
        runtime->SendApplicationFocus(false);
    }
}

TEST_F(IdleIncomeTest, TheFlagsOfOneIslandDoNotCarryToTheNext) {
    Build();
    // These flags are static and outlive the scene, so a nonzero level is needed to show that the
    // change of island resets them.
    GameController::LevelIdleIncoming = 3;
    GameController::OnLevelEnd();
    Tick(5);
    ASSERT_EQ(ActiveScene(), "Level_2");
    EXPECT_FALSE(GameController::IdleOpen);
    EXPECT_EQ(GameController::LevelIdleIncoming, 0);
    Find();
    EXPECT_FALSE(station->StationRoot()->activeSelf());
}
