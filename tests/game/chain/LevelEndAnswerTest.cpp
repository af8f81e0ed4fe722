// The level end as a player's run has it: its record is committed by the store's worker while the
// frames go on, on a disk whose every sync takes 300 ms (far more than a busy machine ever holds a
// frame up, so a frame that long has waited for the disk). The passage and the level end wait for the
// record's answer without any frame waiting for the disk, and a record refused later (a full disk)
// keeps the miner and the island where they were.
#include <gtest/gtest.h>

#include <chrono>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "engine/store/DiskFaults.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/InventoryController.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/StartNewLevel.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/LevelController.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/ShoHidePanel.h"

using namespace game;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSync = std::chrono::milliseconds(300);

class LevelEndAnswerTest : public ChainFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::DiskFaults::Install());
        ChainFixture::SetUp();
        StartIslandOne();
        // A player's run: no call but the quit's waits for the worker.
        store->SetCommitsInStep(false);
        engine::DiskFaults::SetSyncDelay(kSync);
        trigger = engine::Runtime::FindFirst<NextLevelTrigger>();
        ASSERT_NE(trigger, nullptr);
        panel = trigger->Panel();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        engine::DiskFaults::SetFull(false);
        engine::DiskFaults::SetSyncDelay(std::chrono::milliseconds(0));
        ChainFixture::TearDown();
    }
    // Paid passage: oil left in the pumps, money for the fare.
    void StandOnTheDockWithTheFare() {
        for (auto& floor : LevelController::Instance()->PartOfFloor)
            for (auto& pump : floor.Pumps) pump->SetValueFromSaveData(1.0f, false);
        Tick(60);
        InventoryController::Money.Value(3.0 * panel->costOpen + 500.0);
        PlayerController::SetPosition(trigger->transform().position() + glm::vec3(0, 0.05f, 0));
        Tick(70);
        ASSERT_TRUE(panel->isBuy);
    }
    void PressSetSail() {
        ShoHidePanel* shown = panel->currentPanel.Get();
        ASSERT_NE(shown, nullptr);
        engine::Button* button = shown->gameObject().GetComponentInChildren<engine::Button>();
        ASSERT_NE(button, nullptr);
        Tap(button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center(), true);
    }
    // Frames until `done` holds or `limit` of wall time has passed; none of them may have waited
    // for a sync. Returns the frames stepped.
    template <class Done>
    int TickUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
        const auto start = Clock::now();
        int frames = 0;
        while (!done() && Clock::now() - start < limit) {
            const auto t0 = Clock::now();
            Tick(1);
            ++frames;
            const auto took = Clock::now() - t0;
            EXPECT_LT(took, kSync) << "frame " << frames << " waited for the disk";
        }
        return frames;
    }
    NextLevelTrigger* trigger = nullptr;
    StartNewLevel* panel = nullptr;
};

}  // namespace

TEST_F(LevelEndAnswerTest, TheBoatLeavesOnTheRecordsAnswerAndNoFrameWaitsForIt) {
    StandOnTheDockWithTheFare();
    const double money = InventoryController::Money.Value();
    const auto pressed = Clock::now();
    PressSetSail();
    EXPECT_LT(Clock::now() - pressed, kSync) << "the press waited for the disk";
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->WaitingForSave()) << "the record is on its way";
    EXPECT_FALSE(trigger->isAnimation) << "the boat waits for the record";
    EXPECT_FALSE(PlayerController::Instance()->enabled()) << "the miner waits on the dock";
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 0) << "the island is this one until it lands";

    const int frames = TickUntil([&] { return trigger->isAnimation; });
    ASSERT_TRUE(trigger->isAnimation) << "no answer after " << frames << " frames";
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(trigger->WaitingForSave());
    // What another reader of the file sees: the boat left once the record was on the disk.
    auto reader = engine::PrefsStore::Open(dir, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_NE(reader->GetString(StoreKeys::Game).find("\"indexLevel\":1,"), std::string::npos);
    reader.reset();
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - panel->costOpen);
    for (int frame = 0; frame < 60 * 20 && ActiveScene() == "Level_1"; ++frame) Tick(1);
    EXPECT_EQ(ActiveScene(), "Level_2");
}

TEST_F(LevelEndAnswerTest, TheNextIslandLoadsOnTheAnswerAndASecondLevelEndWaitsWithIt) {
    GameController::OnLevelEnd();
    GameController::OnLevelEnd();  // the debug menu's skip while the first waits
    Tick(1);
    EXPECT_EQ(ActiveScene(), "Level_1") << "the record has not landed yet";
    TickUntil([&] { return ActiveScene() != "Level_1"; });
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
    Restart();
    LaunchGame();
    EXPECT_EQ(ActiveScene(), "Level_2");
}

TEST_F(LevelEndAnswerTest, ARecordRefusedLaterKeepsTheMinerAtTheDockUntilARetryLands) {
    StandOnTheDockWithTheFare();
    engine::Ref<LevelController> island(LevelController::Instance());
    const double money = InventoryController::Money.Value();
    engine::DiskFaults::SetFull(true);
    PressSetSail();
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->WaitingForSave());
    // The worker's refusal comes some frames later; the island is the one in memory, not a reload.
    store->WaitForCommits();
    Tick(60 * 6);
    EXPECT_TRUE(trigger->WaitingForSave());
    EXPECT_FALSE(trigger->isAnimation);
    EXPECT_EQ(ActiveScene(), "Level_1");
    EXPECT_TRUE(island);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - panel->costOpen) << "paid once";
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 0);

    engine::DiskFaults::SetFull(false);
    Tick(60 * 5);  // the next try is due
    TickUntil([&] { return trigger->isAnimation; });
    EXPECT_TRUE(trigger->isAnimation);
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - panel->costOpen) << "still paid once";
}
