// Island 1 as the game builds it on a store whose disk fills up mid-island, then the dock: nothing
// the player has is lost or reloaded, he is told, and the passage goes once there is room again.
#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/InventoryController.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/StartNewLevel.h"
#include "game/mining/LevelController.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/SaveFailedNotice.h"
#include "game/presentation/ShoHidePanel.h"

using namespace game;

namespace {

class FullDiskTest : public ChainFixture {
protected:
    void SetUp() override {
        // The store opens on the layer that can fill the disk.
        ASSERT_TRUE(engine::DiskFaults::Install());
        ChainFixture::SetUp();
        StartIslandOne();
    }
    void TearDown() override {
        engine::DiskFaults::SetFull(false);
        ChainFixture::TearDown();
    }
    static int PumpsBought() {
        int bought = 0;
        for (auto* pump : engine::Runtime::FindAll<OilPumpTrigger>(true)) bought += pump->IsBought() ? 1 : 0;
        return bought;
    }
    static bool NoticeShown() {
        auto* notice = engine::Runtime::FindFirst<SaveFailedNotice>(true);
        return notice && notice->card && notice->card->activeInHierarchy();
    }
};

}  // namespace

TEST_F(FullDiskTest, TheIslandAndMoneyAreKeptAndThePassageGoesOnceThereIsRoom) {
    NextLevelTrigger* trigger = engine::Runtime::FindFirst<NextLevelTrigger>();
    ASSERT_NE(trigger, nullptr);
    StartNewLevel* panel = trigger->Panel();
    ASSERT_NE(panel, nullptr);
    engine::Ref<LevelController> island(LevelController::Instance());
    // The player's island as he has it: oil in the pumps (so the passage is paid), two pumps bought,
    // money for the fare and more. None of it is in the store yet.
    for (auto& floor : island->PartOfFloor)
        for (auto& pump : floor.Pumps) pump->SetValueFromSaveData(1.0f, false);
    auto pumps = engine::Runtime::FindAll<OilPumpTrigger>(true);
    ASSERT_GE(pumps.size(), 2u);
    pumps[0]->BuyPump();
    pumps[1]->BuyPump();
    Tick(60);
    const double money = 3.0 * panel->costOpen + 914.0;
    InventoryController::Money.Value(money);
    const int bought = PumpsBought();
    ASSERT_GE(bought, 2);
    // Floors counted over the islands so far, and this island's, which the next island's record adds.
    const int32_t floorsBefore = GameController::CountFloor;
    const int32_t floorsHere = island->CountFloor;
    ASSERT_GT(floorsHere, 0);
    EXPECT_FALSE(NoticeShown());

    engine::DiskFaults::SetFull(true);
    GameController::Instance()->SaveProgress();  // what a return to the surface does
    engine::Prefs::Current()->WaitForCommits();  // the store's worker answers on its own time
    Tick(2);
    EXPECT_TRUE(SaveDataManager::SavesFailing());
    ASSERT_TRUE(NoticeShown()) << "the player is told his progress is not being saved";
    auto* notice = engine::Runtime::FindFirst<SaveFailedNotice>(true);
    const LocalizedText* text = notice->card->GetComponentInChildren<LocalizedText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->term, "saveFailedNotice");

    // At the dock: the passage is taken and paid, but its record cannot be written.
    PlayerController::SetPosition(trigger->transform().position() + glm::vec3(0, 0.05f, 0));
    Tick(70);
    ASSERT_TRUE(panel->isBuy);
    const double fare = panel->costOpen;
    ShoHidePanel* shown = panel->currentPanel.Get();
    ASSERT_NE(shown, nullptr);
    engine::Button* button = shown->gameObject().GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    Tap(button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center());
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->WaitingForSave());
    EXPECT_FALSE(trigger->isAnimation) << "the boat waits for the record";

    // Retries fail while the disk stays full; the island is the one in memory, not a reload.
    Tick(60 * 12);
    ASSERT_EQ(ActiveScene(), "Level_1");
    ASSERT_TRUE(island) << "the island was not reloaded from the last good save";
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - fare);
    EXPECT_EQ(PumpsBought(), bought);
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(trigger->WaitingForSave());
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 0);

    // Room again: the next try writes the record and the voyage runs to island 2.
    engine::DiskFaults::SetFull(false);
    Tick(60 * 6);
    EXPECT_FALSE(trigger->WaitingForSave());
    EXPECT_TRUE(trigger->isAnimation);
    for (int frame = 0; frame < 60 * 20 && ActiveScene() == "Level_1"; ++frame) Tick(1);
    ASSERT_EQ(ActiveScene(), "Level_2");
    Tick(2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - fare) << "the fare is paid once";
    ASSERT_TRUE(SaveDataManager::GetSaveGameData().currency);
    EXPECT_EQ(SaveDataManager::GetSaveGameData().currency->countFloors, floorsBefore + floorsHere)
        << "the island's floors are counted once, however many tries the record took";

    Restart();
    LaunchGame();
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - fare);
}

TEST_F(FullDiskTest, AFailedProgressSaveIsTriedAgainAndTheNoticeGoesWhenOneLands) {
    InventoryController::Money.Value(777.0);
    engine::DiskFaults::SetFull(true);
    GameController::Instance()->SaveProgress();
    engine::Prefs::Current()->WaitForCommits();
    Tick(2);
    ASSERT_TRUE(NoticeShown());
    Tick(60 * 6);
    EXPECT_TRUE(NoticeShown()) << "the retry failed too";
    engine::DiskFaults::SetFull(false);
    Tick(60 * 6);  // the next retry, well before the two-minute autosave
    engine::Prefs::Current()->WaitForCommits();
    Tick(2);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(SaveDataManager::SavesFailing());
    Restart();
    LaunchGame();
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), 777.0);
}
