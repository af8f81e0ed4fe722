// The dock of island 1 as the game builds it: the free or paid passage, the voyage and its skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/StartNewLevel.h"
#include "game/mining/LevelController.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/PanelBuilder.h"
#include "game/presentation/ShoHidePanel.h"

using namespace game;

namespace {

class DockTest : public ChainFixture {
protected:
    void SetUp() override {
        ChainFixture::SetUp();
        LaunchGame();
        ASSERT_EQ(ActiveScene(), "Level_1");
        Tap();  // "Tap to start"
        Tick(60);
        trigger = engine::Runtime::FindFirst<NextLevelTrigger>();
        ASSERT_NE(trigger, nullptr);
        panel = trigger->Panel();
        ASSERT_NE(panel, nullptr);
    }
    // Every pump of the island left at `fill` of its oil.
    void SetPumps(float fill) {
        for (auto& floor : LevelController::Instance()->PartOfFloor)
            for (auto& pump : floor.Pumps) pump->SetValueFromSaveData(fill, true);
    }
    void WalkOntoDock() {
        PlayerController::SetPosition(trigger->transform().position() + glm::vec3(0, 0.05f, 0));
        Tick(10);
    }
    // Presses the shown panel's button through the pointer, as a finger would.
    void PressSetSail(bool quick = false) {
        ShoHidePanel* shown = panel->currentPanel.Get();
        ASSERT_NE(shown, nullptr);
        engine::Button* button = shown->gameObject().GetComponentInChildren<engine::Button>();
        ASSERT_NE(button, nullptr);
        Tap(button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center(), quick);
    }
    NextLevelTrigger* trigger = nullptr;
    StartNewLevel* panel = nullptr;
};

}  // namespace

TEST_F(DockTest, PassageIsFreeAtOrBelowTheOilThreshold) {
    ASSERT_FLOAT_EQ(GameSettings::Data().PercentOpenNextLevel(), 25.0f);
    struct Row {
        float fill;
        bool paid;
    };
    for (const Row row : {Row{0.25f, false}, Row{0.1f, false}, Row{0.2501f, true}, Row{1.0f, true}}) {
        SetPumps(row.fill);
        panel->EnablePanel();
        EXPECT_EQ(panel->isBuy, row.paid) << "oil left " << row.fill * 100 << "%";
        EXPECT_EQ(panel->currentPanel.Get(), (row.paid ? panel->buySkipLevel : panel->freeSkipLevel).Get());
        panel->DisablePanel();
        Tick(30);
    }
}

TEST_F(DockTest, TheFareIsHalfTheIslandsWorthAndNeedsTheMoney) {
    Tick(60);  // the percentage price is due half a second after set-up
    const double worth = GameController::CostAllFloors();
    ASSERT_GT(worth, 0.0);
    EXPECT_DOUBLE_EQ(panel->costOpen, 0.5 * worth);
    InventoryController::Money.Value(panel->costOpen - 1.0);
    WalkOntoDock();
    ASSERT_TRUE(panel->isBuy);
    Tick(60);
    EXPECT_FALSE(panel->buySkip->interactable);
    PressSetSail();
    panel->OnClickButton();  // even a press that got through buys nothing
    EXPECT_FALSE(panel->isNextLevelClick);
    EXPECT_FALSE(trigger->isAnimation);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), panel->costOpen - 1.0);
}

TEST_F(DockTest, TheTapThatTakesThePassageIsNotASkipAndASecondPressDoesNothing) {
    Tick(60);
    const double money = 3.0 * panel->costOpen + 500.0;  // enough to pay twice
    InventoryController::Money.Value(money);
    WalkOntoDock();
    Tick(60);
    ASSERT_TRUE(panel->isBuy);
    int voyages = 0;
    panel->OnClick.Add([&] { ++voyages; });
    PressSetSail(true);  // pressed and released within one frame
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->isAnimation) << "the voyage started";
    EXPECT_FALSE(trigger->isSkip) << "the press that took the passage did not skip it";
    EXPECT_FALSE(trigger->LevelEnded());
    panel->OnClickButton();
    EXPECT_EQ(voyages, 1);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - panel->costOpen) << "paid once";
    Tick(30);
    EXPECT_FALSE(trigger->isSkip);
}

TEST_F(DockTest, ATapDuringTheWalkEndsTheLevelOnce) {
    SetPumps(0.0f);
    WalkOntoDock();
    Tick(60);
    ASSERT_FALSE(panel->isBuy);
    PressSetSail();
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->isAnimation);
    Tick(20);  // still walking to the end of the pier
    ASSERT_FALSE(trigger->isSkip);
    // A press on something on the screen (here a button where an advert's close button would be)
    // is meant for it, not a skip.
    engine::GameObject* canvas = PanelBuilder::Canvas(*runtime->scenes().GetActiveScene());
    ASSERT_NE(canvas, nullptr);
    engine::Button& close =
        PanelBuilder::AddButton(*canvas, "AdvertClose", {0, 0}, {300, 300}, engine::Color::White(), "x");
    Tick(2);
    engine::Ref<NextLevelTrigger> dock(trigger);
    Tap(close.gameObject().GetComponent<engine::RectTransform>()->screenRect().center());
    ASSERT_TRUE(dock) << "the press on the button skipped the voyage";
    ASSERT_EQ(ActiveScene(), "Level_1");
    ASSERT_FALSE(trigger->isSkip);
    close.gameObject().SetActive(false);
    Tick(2);
    input.InjectPointer(true, {640, 360});
    Tick(1);  // the level ends at once: the next island replaces this one at the end of the frame
    EXPECT_FALSE(dock) << "island 1 is gone";
    EXPECT_EQ(ActiveScene(), "Level_2");
    input.InjectPointer(false, {640, 360});
    Tap();  // more taps on the next island do nothing more
    Tick(5);
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1) << "the level ended exactly once";
}

TEST_F(DockTest, TheFullVoyageSailsTheBoatAndLandsOnTheNextIsland) {
    SetPumps(0.0f);
    WalkOntoDock();
    Tick(60);
    const glm::vec3 boatStart = trigger->ship->transform().position();
    PressSetSail();
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->isAnimation);
    ASSERT_NE(trigger->wake.Get(), nullptr);
    EXPECT_FALSE(trigger->wake->enabled()) << "no wake at the dock";
    bool seated = false, sailed = false, framed = true, wake = true, onVoyage = false, markerAtSea = false;
    ASSERT_NE(LevelComplite::Instance(), nullptr);
    const auto markerUp = [] {
        const auto& markers = LevelComplite::Instance()->parentChildrens;
        return std::any_of(markers.begin(), markers.end(), [](const auto& m) {
            const engine::GameObject* go = m.Get();
            return go && go->activeSelf();
        });
    };
    EXPECT_TRUE(markerUp()) << "the arrow over the dock while the prompt is up";
    const glm::vec3 shore = trigger->transform().position();
    for (int frame = 0; frame < 60 * 14 && ActiveScene() == "Level_1"; ++frame) {
        Tick(1);
        if (ActiveScene() != "Level_1") break;
        if (PlayerController::Instance()->transform().parent() == &trigger->shipPoint->transform()) seated = true;
        if (trigger->ship && glm::distance(trigger->ship->transform().position(), boatStart) > 1.0f) {
            // Under way: seen low over the water, looking back past the boat at the shore, its wake out.
            wake = wake && trigger->wake->enabled();
            markerAtSea = markerAtSea || markerUp();
            CameraFollow* camera = CameraFollow::Instance();
            onVoyage = onVoyage || camera->OnVoyage();
            const glm::vec3 eye = camera->transform().position(), boat = trigger->ship->transform().position();
            const glm::vec3 ahead = camera->transform().forward();
            // Lower than the island's own view, which looks down at 35 degrees.
            const float pitch = glm::degrees(std::asin(-ahead.y));
            framed = framed && pitch > 15.0f && pitch < 30.0f && glm::dot(ahead, glm::normalize(boat - eye)) > 0.9f &&
                     glm::dot(ahead, glm::normalize(shore - eye)) > 0.7f;
        }
        if (trigger->ship && glm::distance(trigger->ship->transform().position(), boatStart) > 15.0f) sailed = true;
    }
    EXPECT_TRUE(seated);
    EXPECT_TRUE(sailed);
    EXPECT_TRUE(onVoyage);
    EXPECT_TRUE(framed) << "the voyage is seen low, the boat and the shore it leaves ahead of the camera";
    EXPECT_TRUE(wake) << "the boat throws up its wake while it sails";
    EXPECT_FALSE(markerAtSea) << "the dock's arrow stays behind on the island";
    EXPECT_FALSE(CameraFollow::Instance()->OnVoyage()) << "the next island is seen as islands are";
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
}

TEST_F(DockTest, AQuitAtSeaLandsOnTheNextIslandWithTheFarePaidOnce) {
    Tick(60);
    const double money = 3.0 * panel->costOpen + 700.0;
    InventoryController::Money.Value(money);
    const double fare = panel->costOpen;
    WalkOntoDock();
    Tick(60);
    ASSERT_TRUE(panel->isBuy);
    PressSetSail();
    AwaitDockAdvert();
    ASSERT_TRUE(trigger->isAnimation);
    Tick(60 * 4);  // seated, the boat is leaving
    ASSERT_EQ(ActiveScene(), "Level_1");

    Restart();  // the player quits at sea: the quit handlers run, then the app starts again
    LaunchGame();
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money - fare) << "the fare is paid once";
    EXPECT_FALSE(SaveDataManager::HasLevelData()) << "island 2 starts fresh";
}

TEST_F(DockTest, TwoLevelEndsInOneFrameEndTheLevelOnce) {
    GameController::OnLevelEnd();
    GameController::OnLevelEnd();
    Tick(2);
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 1);
}
