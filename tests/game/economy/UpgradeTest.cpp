// Mine and tool upgrades: the floor price that never falls, credit and exact-money purchases,
// ladders past their last rung, the tank model growing with its level, a video that never comes; the
// native advert after purchases and the buy buttons' animators.
#include "EconomyFixture.h"

#include <functional>

#include "engine/host/HostBridge.h"
#include "engine/json/Json.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "game/ads/AdController.h"
#include "game/ads/NativeAdFeed.h"
#include "game/economy/BalonVisualController.h"
#include "game/economy/ButtonPulse.h"
#include "game/economy/MineUpgradePanel.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/ToolsPanel.h"
#include "game/flow/GameController.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningParts.h"
#include "game/movement/LiftController.h"
#include "game/movement/MovementParts.h"
#include "platform/desktop/host/ScriptedHost.h"

using namespace economy_test;

class UpgradeTest : public EconomyFixture {
protected:
    UpgradeTest() {
        game::GameController::GameFloorLevel = game::GameController::GameBalonLevel = 0;
        game::GameController::GamePickLevel = game::GameController::CountFloor = 0;
    }
    ~UpgradeTest() override {
        game::IslandParts::Clear();
        game::LiftController::ResetLevel();
        game::GameController::GameFloorLevel = game::GameController::GameBalonLevel = 0;
        game::GameController::GamePickLevel = 0;
    }
    // Island 1 with its real lifts, the first two stops open.
    void BuildIsland() {
        game::IslandParts::Clear();
        game::RegisterIslandParts();
        engine::json::Json recipe;
        ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/islands/island_01.json", recipe));
        {
            engine::Runtime::BuildScope scope;
            game::IslandBuilder::Build(*scene, recipe);
        }
        Tick(1);
        game::LevelController* level = engine::Runtime::FindFirst<game::LevelController>();
        ASSERT_NE(level, nullptr);
        level->OpenFirstFloors();
    }
    game::MineUpgradePanel& MinePanel() {
        auto& panel = scene->CreateObject("MineUpgradePanel").AddComponent<game::MineUpgradePanel>();
        panel.InitPanel();
        Tick(30);  // priced 0.2 s after set-up
        return panel;
    }
};

TEST_F(UpgradeTest, AFloorPriceNeverFalls) {
    struct Case {
        const char* what;
        std::vector<int32_t> table;
        int countFloor, floorLevel;
        double previous;
        double expected;
    };
    // Mark-up 20% in the balance (single-precision factor 1.2f).
    const double up = static_cast<double>(1.2f);
    for (const Case& c :
         {Case{"first island, nothing bought: index -1 reads as 0", {40, 100}, 0, 0, 0, 40},
          Case{"after one purchase index 0 again: the first price plus 20%", {40, 100}, 0, 1, 40, 40 * up},
          Case{"a listed 500 after paying 600 becomes 720", {40, 500, 500}, 0, 2, 600, 600 * up},
          Case{"a higher listed price stands", {40, 150, 200}, 0, 2, 100, 150}}) {
        SCOPED_TRACE(c.what);
        settings->data.LevelFloorUpgrade.OilPumpCosts = c.table;
        game::GameController::CountFloor = c.countFloor;
        game::GameController::GameFloorLevel = c.floorLevel;
        game::MineUpgradePanel panel;
        panel.previousCost = c.previous;
        panel.TakeNewCost();
        EXPECT_DOUBLE_EQ(panel.nextUpgradeCost, c.expected);
    }
}

TEST_F(UpgradeTest, FloorsAreBoughtWithExactlyThePriceOnCreditAndNeverPastTheLastFloor) {
    BuildIsland();
    ASSERT_EQ(game::LiftController::CounterOpensFloor(), 1);
    game::MineUpgradePanel& panel = MinePanel();
    ASSERT_DOUBLE_EQ(panel.nextUpgradeCost, 40.0);
    // Exactly the price, to pin the boundary: a comparison that demanded more money than the price
    // would refuse this purchase.
    game::InventoryController::Money.Value(40.0);
    panel.OnClickUpgradeMine();
    EXPECT_DOUBLE_EQ(Money(), 0.0) << "exactly the price leaves nothing";
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 2);
    EXPECT_EQ(game::GameController::GameFloorLevel, 1);

    panel.OnClickUpgradeMine();  // no money: nothing happens
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 2);
    // Read before the press, because a purchase moves the panel on to the next floor's price. The
    // balance is 0 at this point, so afterwards it must be exactly minus this amount.
    const double price = panel.nextUpgradeCost;
    panel.OnClickCreditButton();
    EXPECT_DOUBLE_EQ(Money(), -price) << "the credit purchase lets the money go below zero";
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 3);

    // Two stops are left, counter 3 to 5, so two of the ten presses buy something and the other
    // eight find every floor open.
    for (int i = 0; i < 10; ++i) panel.OnClickCreditButton();
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), 5);
    EXPECT_FALSE(game::LiftController::Levels());
    // Taken once the floors have run out, so the comparison covers a single press that has nothing
    // left to sell. Credit ignores the balance, which means that only the floor limit can stop
    // this charge.
    const double owed = Money();
    panel.OnClickCreditButton();
    EXPECT_DOUBLE_EQ(Money(), owed) << "with every floor open nothing more is charged";
}

TEST_F(UpgradeTest, ToolLaddersGoPastTheirLastRungAndPricesFollowTheLevel) {
    // The caption check needs the English texts, so they are loaded and the language chosen before
    // the panel writes its caption. The object stays alive until the end of the test.
    engine::Localization texts;
    texts.LoadDirectory(std::string(DEEPISLE_CONTENT_DIR) + "/locale");
    texts.SetLanguage("en");
    auto& panel = scene->CreateObject("ToolsPanel").AddComponent<game::ToolsPanel>();
    auto& caption = engine::GameObject::Create("Pick", &panel.gameObject().transform()).AddComponent<engine::Text>();
    // Linked before InitPanel, which fills in the caption. The shown level is one above the stored
    // one: GamePickLevel 0 reads as "Level: 1".
    panel.valuePick = engine::Ref<engine::Text>(caption);
    panel.InitPanel();
    EXPECT_EQ(caption.text, "Level: 1");
    EXPECT_DOUBLE_EQ(panel.Pick, 30.0) << "the price of level 1";
    game::InventoryController::Money.Value(30.0);
    panel.OnClickUpgradePick();
    EXPECT_DOUBLE_EQ(Money(), 0.0);
    EXPECT_EQ(game::GameController::GamePickLevel, 1);
    panel.OnClickUpgradePick();  // short of money: nothing
    EXPECT_EQ(game::GameController::GamePickLevel, 1);

    // Pick ladder of 12 rungs, x1.4: level 14 is rung 11 x 1.4^3.
    const game::SettingsUpgrade last = settings->data.GetPick(11);
    // Rungs count from 0, so index 11 is the twelfth and last, and 14 lies three steps beyond it:
    // 1.4 x 1.4 x 1.4 = 2.744 times the last rung. The cost tolerance is relative, because a fixed
    // one would be too tight for large prices.
    const game::SettingsUpgrade beyond = settings->data.GetPick(14);
    EXPECT_NEAR(beyond.Cost, last.Cost * 1.4 * 1.4 * 1.4, last.Cost * 1e-5);
    EXPECT_NEAR(beyond.ProductionUpgrade, last.ProductionUpgrade * 1.4 * 1.4 * 1.4, 1e-3);
}

TEST_F(UpgradeTest, TheTankGrowsAtOnceWhenItsLevelRises) {
    // These two settings give the expected scales as 1 + min(level x 2, 6) / 10. Level 1 gives 1.2
    // and level 3 reaches the cap at 1.6; level 7 would come to 2.4 without the cap and stays at
    // 1.6.
    settings->data.multiplyBalonScale = 2.0f;
    settings->data.maxScale = 6.0f;
    struct Case {
        int level;
        float scale;
    };
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.2f}, Case{3, 1.6f}, Case{7, 1.6f}})
        EXPECT_FLOAT_EQ(game::BalonVisualController::ScaleFor(c.level), c.scale) << c.level;

    engine::GameObject* tank = nullptr;
    {
        // The tank reference is set while the scope is still open, so the visual has its model by
        // the time the build ends.
        engine::Runtime::BuildScope scope;
        engine::GameObject& go = scene->CreateObject("BalonVisual");
        tank = &engine::GameObject::Create("Tank", &go.transform());
        go.AddComponent<game::BalonVisualController>().balon = engine::Ref<engine::GameObject>(tank);
    }
    auto& panel = scene->CreateObject("ToolsPanel").AddComponent<game::ToolsPanel>();
    panel.InitPanel();
    game::InventoryController::Money.Value(1000.0);
    EXPECT_FLOAT_EQ(tank->transform().localScale().x, 1.0f);
    // No Tick may be put between this press and the checks below, since a frame would hide a tank
    // that grows late. The balance falls from 1000 to 950, so this level costs 50.
    panel.OnClickUpgradeBalon();
    EXPECT_EQ(game::GameController::GameBalonLevel, 1);
    EXPECT_FLOAT_EQ(tank->transform().localScale().y, 1.2f) << "no frame has passed: the tank grew at once";
    EXPECT_DOUBLE_EQ(game::InventoryController::MaxOilVolume(), 35.0);
    EXPECT_DOUBLE_EQ(Money(), 950.0);
}

TEST_F(UpgradeTest, AVideoThatNeverComesChangesNothing) {
    game::ABSettings::IsReward(true);
    auto& panel = scene->CreateObject("ToolsPanel").AddComponent<game::ToolsPanel>();
    panel.InitPanel();
    game::InventoryController::Money.Value(10.0);
    // Ten is less than either tool costs, 30 for the pick and 50 for the tank. For a player in the
    // reward cohort that turns the pick's button into a request for a video, which the next line
    // makes sure of before pressing.
    panel.MoneyUpdate(10.0);
    ASSERT_TRUE(panel.isRewardPick);
    panel.OnClickUpgradePick();
    panel.OnClickUpgradeBalon();
    // Leaves time for a late grant to show itself; checking right after the presses would miss an
    // upgrade handed out some frames later.
    Tick(60);
    EXPECT_EQ(game::GameController::GamePickLevel, 0);
    EXPECT_EQ(game::GameController::GameBalonLevel, 0);
    EXPECT_DOUBLE_EQ(Money(), 10.0);
}

// The same upgrades with the channel's host behind the ad facade: the native feed advert after each
// purchase, the rate-app hint after a paid tool upgrade, and the buttons' animators when no video
// can be shown.
class UpgradeAdvertTest : public UpgradeTest {
protected:
    UpgradeAdvertTest() {
        host = std::make_shared<platform::ScriptedHost>(platform::AdvertEnd::Complete);
        rt.Module<engine::HostBridge>().SetHost(host);
        engine::Runtime::BuildScope scope;
        ads = &scene->CreateObject("AdController").AddComponent<game::AdController>();
    }
    size_t FeedAdverts() const {
        size_t n = 0;
        for (const platform::HostCall& call : host->Calls())
            n += call.kind == platform::HostCall::Kind::Call && call.className == game::NativeAdFeed::packageName &&
                 call.member == "ShowAd";
        return n;
    }
    // A button that runs the panel's press, with its animator, as the island's panels have them.
    engine::Ref<engine::Button> PulsingButton(const char* name) {
        engine::Runtime::BuildScope scope;
        engine::GameObject& go = scene->CreateObject(name);
        auto& button = go.AddComponent<engine::Button>();
        go.AddComponent<game::ButtonPulse>();
        return engine::Ref<engine::Button>(button);
    }
    game::ToolsPanel& Tools() {
        auto& panel = scene->CreateObject("ToolsPanel").AddComponent<game::ToolsPanel>();
        panel.buttonPickBuy = PulsingButton("PickBuy");
        panel.buttonBalonBuy = PulsingButton("BalonBuy");
        panel.InitPanel();
        return panel;
    }
    std::shared_ptr<platform::ScriptedHost> host;
    game::AdController* ads = nullptr;
};

TEST_F(UpgradeAdvertTest, ANativeAdvertFollowsEveryPaidFloorAndEveryToolUpgradeAndAPaidToolHintsTheRating) {
    BuildIsland();
    struct Case {
        const char* what;
        bool reward;  // the reward cohort
        double money;
        std::function<void(game::ToolsPanel&, game::MineUpgradePanel&)> press;
        size_t adverts;
        bool improved;
    };
    const auto pick = [](game::ToolsPanel& t, game::MineUpgradePanel&) { t.OnClickUpgradePick(); };
    const auto tank = [](game::ToolsPanel& t, game::MineUpgradePanel&) { t.OnClickUpgradeBalon(); };
    const auto floor = [](game::ToolsPanel&, game::MineUpgradePanel& m) { m.OnClickUpgradeMine(); };
    const auto credit = [](game::ToolsPanel&, game::MineUpgradePanel& m) { m.OnClickCreditButton(); };
    const auto video = [](game::ToolsPanel&, game::MineUpgradePanel& m) { m.OnClickRewardButton(); };
    for (const Case& c :
         {Case{"a paid pick", false, 1e6, pick, 1, true}, Case{"a paid tank", false, 1e6, tank, 1, true},
          Case{"a pick by video", true, 0.0, pick, 1, false}, Case{"a tank by video", true, 0.0, tank, 1, false},
          Case{"a pick press without the money", false, 0.0, pick, 0, false},
          Case{"a paid floor", false, 1e6, floor, 1, false}, Case{"a floor on credit", false, 0.0, credit, 1, false},
          Case{"a floor by video", true, 0.0, video, 0, false},
          Case{"a floor press without the money", false, 0.0, floor, 0, false}}) {
        SCOPED_TRACE(c.what);
        game::ABSettings::IsReward(c.reward);
        game::InventoryController::Money.Value(c.money);
        game::ToolsPanel& tools = Tools();
        game::MineUpgradePanel& mine = MinePanel();
        ads->isSomethingImproved = false;
        host->ClearCalls();
        c.press(tools, mine);
        Tick(10);
        EXPECT_EQ(FeedAdverts(), c.adverts);
        EXPECT_EQ(ads->isSomethingImproved, c.improved);
        engine::Runtime::DestroyImmediate(tools.gameObject());
        engine::Runtime::DestroyImmediate(mine.gameObject());
    }
}

TEST_F(UpgradeAdvertTest, WithNoVideoToShowTheRewardedButtonStopsAnimatingAndNothingChanges) {
    BuildIsland();
    game::ABSettings::IsReward(true);
    game::ABSettings::IsPumpMineReworded(true);
    // The host never answers: the first video stays awaited, so a second press finds none to show.
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    game::InventoryController::Money.Value(5.0);
    game::ToolsPanel& tools = Tools();
    game::MineUpgradePanel& mine = MinePanel();
    mine.buttonReward = PulsingButton("FloorVideo");
    game::OilPumpTrigger& pump = MakePump(20.0);
    auto& pumpPanel = scene->CreateObject("OilPumpPanel").AddComponent<game::OilPumpPanel>();
    pumpPanel.rewordButton = PulsingButton("PumpVideo");
    pumpPanel.InitPanel();
    pump.OnTriggerEnter(*playerCollider);
    struct Case {
        const char* what;
        std::function<void()> press;
        engine::Button* button;
    };
    const Case cases[] = {{"the pick", [&] { tools.OnClickUpgradePick(); }, tools.buttonPickBuy.Get()},
                          {"the tank", [&] { tools.OnClickUpgradeBalon(); }, tools.buttonBalonBuy.Get()},
                          {"the floor", [&] { mine.OnClickRewardButton(); }, mine.buttonReward.Get()},
                          {"the pump", [&] { pumpPanel.OnClickReworded(); }, pumpPanel.rewordButton.Get()}};
    tools.OnClickUpgradePick();  // the video that never ends
    Tick(10);
    const int floors = game::LiftController::CounterOpensFloor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(game::ButtonPulse::IsRunning(c.button) || c.button == tools.buttonPickBuy.Get());
        c.press();
        Tick(10);
        EXPECT_FALSE(game::ButtonPulse::IsRunning(c.button));
        EXPECT_EQ(c.button->transform().localScale(), glm::vec3(1.0f)) << "back at its own size";
    }
    EXPECT_EQ(game::GameController::GamePickLevel, 0);
    EXPECT_EQ(game::GameController::GameBalonLevel, 0);
    EXPECT_EQ(game::LiftController::CounterOpensFloor(), floors);
    EXPECT_FALSE(pump.IsBought());
    EXPECT_DOUBLE_EQ(Money(), 5.0);
}

TEST_F(UpgradeAdvertTest, ABuyButtonAnimatesExactlyWhileItsPriceIsInReach) {
    game::ABSettings::IsReward(false);
    game::ToolsPanel& tools = Tools();
    // With the pick at 30 the sums are 29, 30, 31 and 0: out of reach, exactly enough, more than
    // enough, and out of reach again. The tank costs 50, so its button must stay still throughout.
    // Nothing is bought, so the prices hold for the whole loop.
    for (const double money : {tools.Pick - 1.0, tools.Pick, tools.Pick + 1.0, 0.0}) {
        SCOPED_TRACE(money);
        tools.MoneyUpdate(money);
        EXPECT_EQ(game::ButtonPulse::IsRunning(tools.buttonPickBuy.Get()), money >= tools.Pick);
        EXPECT_EQ(game::ButtonPulse::IsRunning(tools.buttonBalonBuy.Get()), money >= tools.Balon);
    }
    // The loop ended at 0 with the button at rest, so this starts the beat afresh and the frames
    // below count from its beginning.
    tools.MoneyUpdate(tools.Pick);
    Tick(12);  // a fifth of a beat in: the button has swelled
    EXPECT_GT(tools.buttonPickBuy->transform().localScale().x, 1.0f);
    EXPECT_LE(tools.buttonPickBuy->transform().localScale().x, 1.0f + game::ButtonPulse::kSwell);
}

TEST_F(UpgradeAdvertTest, AToolOutOfReachGreysItsPriceAndOnlyTheVideoOfferUnderItPlays) {
    BuildIsland();
    auto* tools = engine::Runtime::FindFirst<game::ToolsPanel>(true);
    ASSERT_NE(tools, nullptr) << "the island's tool shop panel";
    ASSERT_TRUE(tools->buttonBalonReward && tools->buttonPickReward);
    struct Case {
        const char* what;
        bool reward;  // the reward cohort
        double money;
        bool tankPrice, tankVideo, pickPrice, pickVideo;  // pressable
    } cases[] = {
        {"reward cohort, the tank out of reach", true, 40.0, false, true, true, false},
        {"reward cohort, both out of reach", true, 10.0, false, true, false, true},
        {"reward cohort, both in reach", true, 1e6, true, false, true, false},
        {"no rewarded purchases, the tank out of reach", false, 40.0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::ABSettings::IsReward(c.reward);
        game::InventoryController::Money.Value(c.money);
        tools->gameObject().SetActive(false);
        tools->gameObject().SetActive(true);
        tools->MoneyUpdate(c.money);
        EXPECT_EQ(tools->buttonBalonBuy->IsInteractable(), c.tankPrice);
        EXPECT_EQ(tools->buttonBalonReward->IsInteractable(), c.tankVideo);
        EXPECT_EQ(tools->buttonPickBuy->IsInteractable(), c.pickPrice);
        EXPECT_EQ(tools->buttonPickReward->IsInteractable(), c.pickVideo);
    }
    // A press on the greyed price plays no video and buys nothing; the offer under it does.
    game::ABSettings::IsReward(true);
    game::InventoryController::Money.Value(40.0);
    tools->MoneyUpdate(40.0);
    host->ClearCalls();
    tools->buttonBalonBuy->Click();
    Tick(10);
    EXPECT_EQ(host->CountCalls("ShowRewardedVideo"), 0u);
    EXPECT_EQ(game::GameController::GameBalonLevel, 0);
    tools->buttonBalonReward->Click();
    Tick(10);
    EXPECT_EQ(host->CountCalls("ShowRewardedVideo"), 1u);
    EXPECT_EQ(game::GameController::GameBalonLevel, 1) << "the video paid for the tank";
    EXPECT_DOUBLE_EQ(Money(), 40.0);
}
