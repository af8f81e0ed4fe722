// Purchases paid by a rewarded video through the real ad facade and a scripted host: a watched video
// buys the pump that was asked about, for nothing; a skipped one changes nothing; an answer for a
// pump that is gone, or bought meanwhile, does nothing.
#include "EconomyFixture.h"

#include "engine/host/HostBridge.h"
#include "game/ads/AdController.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/ToolsPanel.h"
#include "game/flow/GameController.h"
#include "platform/desktop/host/ScriptedHost.h"

using namespace economy_test;

class RewardedPurchaseTest : public EconomyFixture {
protected:
    RewardedPurchaseTest() {
        host = std::make_shared<platform::ScriptedHost>(platform::AdvertEnd::Complete);
        rt.Module<engine::HostBridge>().SetHost(host);
        {
            engine::Runtime::BuildScope scope;
            scene->CreateObject("AdController").AddComponent<game::AdController>();
        }
        game::GameController::GamePickLevel = 0;
        Tick(2);
    }
    ~RewardedPurchaseTest() override { game::GameController::GamePickLevel = 0; }
    game::OilPumpPanel& PumpPanel() {
        auto& panel = scene->CreateObject("OilPumpPanel").AddComponent<game::OilPumpPanel>();
        panel.InitPanel();
        return panel;
    }
    std::shared_ptr<platform::ScriptedHost> host;
};

TEST_F(RewardedPurchaseTest, AWatchedVideoBuysTheAskedPumpForNothingAndASkippedOneChangesNothing) {
    game::ABSettings::IsPumpMineReworded(true);
    struct Case {
        platform::AdvertEnd end;
        bool bought;
    };
    for (const Case c : {Case{platform::AdvertEnd::Skip, false}, Case{platform::AdvertEnd::Error, false},
                         Case{platform::AdvertEnd::Complete, true}}) {
        SCOPED_TRACE(static_cast<int>(c.end));
        host->SetAdvertEnd(c.end);
        game::OilPumpTrigger& pump = MakePump(20.0);
        game::OilPumpPanel& panel = PumpPanel();
        game::InventoryController::Money.Value(3.0);
        pump.OnTriggerEnter(*playerCollider);
        panel.OnClickReworded();
        Tick(10);
        EXPECT_EQ(pump.IsBought(), c.bought);
        EXPECT_DOUBLE_EQ(Money(), 3.0) << "a video pays, money does not";
        engine::Runtime::DestroyImmediate(pump.gameObject());
        engine::Runtime::DestroyImmediate(panel.gameObject());
        Tick(2);
    }
}

TEST_F(RewardedPurchaseTest, TheAnswerGoesToThePumpAskedAboutNotTheOneShownNow) {
    game::ABSettings::IsPumpMineReworded(true);
    // The two pumps are alike in kind, floor and capacity, so only the identity kept with the
    // request can tell them apart.
    game::OilPumpTrigger& asked = MakePump(20.0);
    game::OilPumpTrigger& next = MakePump(20.0);
    game::OilPumpPanel& panel = PumpPanel();
    asked.OnTriggerEnter(*playerCollider);
    panel.OnClickReworded();
    // Before the host answers the miner has walked on to the next pump.
    asked.OnTriggerExit(*playerCollider);
    // From here the panel's current pump is no longer the one asked about. An answer that looked
    // it up on arrival would buy the wrong one.
    next.OnTriggerEnter(*playerCollider);
    Tick(10);
    EXPECT_TRUE(asked.IsBought());
    EXPECT_FALSE(next.IsBought());
}

TEST_F(RewardedPurchaseTest, AnAnswerForAPumpThatIsGoneOrAlreadyBoughtDoesNothing) {
    game::ABSettings::IsPumpMineReworded(true);
    {
        game::OilPumpTrigger& pump = MakePump(20.0);
        game::OilPumpPanel& panel = PumpPanel();
        pump.OnTriggerEnter(*playerCollider);
        panel.OnClickReworded();
        // The request is still open while its pump is destroyed, so it must not hold on to the
        // pump by a bare pointer.
        engine::Runtime::DestroyImmediate(pump.gameObject());
        Tick(10);  // the answer arrives for nothing: no crash, nothing bought
        engine::Runtime::DestroyImmediate(panel.gameObject());
    }
    game::OilPumpTrigger& pump = MakePump(20.0);
    int bought = 0;
    pump.OnBuyPump.Add([&] { ++bought; });
    game::OilPumpPanel& panel = PumpPanel();
    game::InventoryController::Money.Value(40.0);
    pump.OnTriggerEnter(*playerCollider);
    panel.OnClickReworded();
    // The money purchase goes through first: 40 - 15 = 25. The video's answer then finds the pump
    // bought and must neither raise OnBuyPump again nor touch the money.
    panel.OnClickButton();  // paid for while the video plays
    Tick(10);
    EXPECT_EQ(bought, 1);
    EXPECT_DOUBLE_EQ(Money(), 25.0);
}

TEST_F(RewardedPurchaseTest, TheRewardCohortUpgradesThePickByVideoWhenTheMoneyIsShort) {
    game::ABSettings::IsReward(true);
    auto& panel = scene->CreateObject("ToolsPanel").AddComponent<game::ToolsPanel>();
    panel.InitPanel();
    game::InventoryController::Money.Value(10.0);
    // Handing the amount over directly makes the panel decide now whether the upgrade is offered
    // for a video, without waiting for a money event.
    panel.MoneyUpdate(10.0);
    ASSERT_TRUE(panel.isRewardPick);
    panel.OnClickUpgradePick();
    Tick(10);
    EXPECT_EQ(game::GameController::GamePickLevel, 1);
    EXPECT_DOUBLE_EQ(Money(), 10.0);
    // At pick level 1 the next price is read with GetPick(2), so the argument is the level to be
    // bought, not the one owned.
    EXPECT_DOUBLE_EQ(panel.Pick, game::GameSettings::GetPick(2).Cost) << "priced for the next level";
}
