// The bot's voyage step on real islands: once every pump is dry it takes the miner onto the dock,
// presses the dock's button, sails, notes the island, and ends the run after the island asked for.
#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "app/BotVoyage.h"
#include "engine/core/Runtime.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelComplite.h"
#include "game/mining/LevelController.h"

using namespace game;

namespace {

class BotVoyageTest : public ChainFixture {
protected:
    // Every pump of the island bought and pumped dry, as the player would leave it.
    static void DrainIsland() {
        for (auto& floor : LevelController::Instance()->PartOfFloor)
            for (auto& pump : floor.Pumps) {
                pump->BuyPump();
                pump->TakeOil(1e9);
            }
    }
    bool TickUntil(const std::string& scene, int maxFrames) {
        for (int i = 0; i < maxFrames && ActiveScene() != scene && !runtime->quitRequested; ++i) Tick(1);
        return ActiveScene() == scene;
    }
};

}  // namespace

TEST_F(BotVoyageTest, AFinishedIslandIsLeftByTheDockAndNotedForTheReport) {
    auto& voyage = runtime->Module<deepisle::BotVoyage>();
    voyage.SetUntilIsland(2);
    LaunchGame();
    ASSERT_EQ(ActiveScene(), "Level_1");
    Tick(120);
    EXPECT_FALSE(voyage.Steering()) << "nothing to do while the island is being played";
    const double start = InventoryController::Money.Value();
    InventoryController::Money.Value(start + 500.0);  // the island pays
    Tick(1);
    InventoryController::Money.Value(start + 380.0);  // and a purchase takes some of it
    Tick(1);
    DrainIsland();
    Tick(1);
    ASSERT_TRUE(LevelComplite::Instance()->IsShown());
    ASSERT_TRUE(TickUntil("Level_2", 60 * 40));
    ASSERT_EQ(voyage.Islands().size(), 1u);
    EXPECT_EQ(voyage.Islands()[0].island, 1);
    EXPECT_GT(voyage.Islands()[0].gameTime, 2.0);
    EXPECT_EQ(voyage.Islands()[0].pumps, 10);
    // The ledger: what the island paid less what was spent on it is the change of the purse.
    EXPECT_NEAR(voyage.Islands()[0].earned, 500.0, 1e-6);
    EXPECT_NEAR(voyage.Islands()[0].spent, 120.0, 1e-6);
    EXPECT_NEAR(voyage.Islands()[0].money, start + 380.0, 1e-6);
    EXPECT_FALSE(runtime->quitRequested) << "island 2 is still to play";

    Tick(120);
    DrainIsland();
    for (int i = 0; i < 60 * 40 && !runtime->quitRequested; ++i) Tick(1);
    EXPECT_TRUE(runtime->quitRequested) << "island 2 was the last one asked for";
    EXPECT_EQ(ActiveScene(), "Level_3");
    ASSERT_EQ(voyage.Islands().size(), 2u);
    EXPECT_EQ(voyage.Islands()[1].island, 2);
    EXPECT_EQ(voyage.Report()[1]["island"], 2);
    EXPECT_TRUE(voyage.Report()[1].contains("earned") && voyage.Report()[1].contains("spent"));
}
