// Guards of the player's progress, each in the island as the game builds it and in the real start
// order: the autosave counts the gems still flying to the miner; money the money spawner has banked
// is the player's even if no bill is thrown; a second press of the pump panel's buy button during
// its hide animation pays nothing; a rewarded answer for a tool rung bought meanwhile adds nothing;
// a restore opens the floor the miner stands on whatever an older record says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "ChainFixture.h"
#include "engine/host/HostBridge.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/economy/ToolsPanel.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/LevelController.h"
#include "game/mining/MoneySpawner.h"
#include "game/mining/ShardOfGround.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/ShoHidePanel.h"
#include "platform/desktop/host/StandInHost.h"

using namespace game;

namespace {

// A host that holds every rewarded video on screen until the test lets it end (other adverts stay
// silent).
class HeldHost : public platform::StandInHost {
public:
    void Finish(platform::AdvertEnd end = platform::AdvertEnd::Complete) {
        for (platform::HostAdvert advert : held_) {
            Send(OpeningMessages(advert));
            Send(EndingMessages(advert, end));
        }
        held_.clear();
    }
    size_t Held() const { return held_.size(); }

protected:
    void ShowAdvert(platform::HostAdvert advert) override {
        if (advert == platform::HostAdvert::RewardedVideo) held_.push_back(advert);
    }

private:
    std::vector<platform::HostAdvert> held_;
};

class GuardsTest : public ChainFixture {
protected:
    void SetUp() override {
        ChainFixture::SetUp();
        host = std::make_shared<HeldHost>();
        runtime->Module<engine::HostBridge>().SetHost(host);
        LaunchGame();
        ASSERT_EQ(ActiveScene(), "Level_1");
        level = LevelController::Instance();
        ASSERT_NE(level, nullptr);
    }
    engine::Collider& Miner() {
        engine::Collider* c = PlayerController::Object()->gameObject().GetComponent<engine::Collider>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static double Money() { return InventoryController::Money.Value(); }
    static double SavedMoney() {
        SaveDataManager::ResetCaches();
        const SaveData saved = SaveDataManager::GetSaveGameData();
        return saved.currency ? saved.currency->Money : -1.0;
    }

    std::shared_ptr<HeldHost> host;
    LevelController* level = nullptr;
};

TEST_F(GuardsTest, TheAutosaveCountsTheGemsStillFlyingToTheMiner) {
    ShardOfGround* gem = nullptr;
    for (ShardOfGround* shard : engine::Runtime::FindAll<ShardOfGround>(false))
        if (shard->IndexGem >= 0 && shard->activeSelf()) {
            gem = shard;
            break;
        }
    ASSERT_NE(gem, nullptr) << "the first island's open floors hold gems";
    const int kind = gem->IndexGem;
    const int32_t before = InventoryController::Gems.Value().at(static_cast<size_t>(kind));
    ASSERT_TRUE(gem->TakeDamage(1e9));
    Tick(2);
    ASSERT_TRUE(gem->IsFlying());
    ASSERT_EQ(InventoryController::Gems.Value().at(static_cast<size_t>(kind)), before) << "still on its way";

    runtime->SendApplicationFocus(false);  // the autosave of a player switching apps
    SaveDataManager::ResetCaches();
    const SaveData saved = SaveDataManager::GetSaveGameData();
    ASSERT_TRUE(saved.currency.has_value());
    EXPECT_EQ(saved.currency->GemsIndex.at(static_cast<size_t>(kind)), before + 1);
    Tick(60);
    EXPECT_EQ(InventoryController::Gems.Value().at(static_cast<size_t>(kind)), before + 1) << "and it lands once";
}

TEST_F(GuardsTest, MoneyTheSpawnerBankedIsThePlayersWhenTheMinerWalksOffBeforeABillIsThrown) {
    auto* shop = engine::Runtime::FindFirst<OilShopTrigger>();
    auto* spawner = MoneySpawner::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(spawner, nullptr);
    spawner->minCountCost = 1000;  // small sales stay banked until the last unit
    InventoryController::MaxOilVolume(100.0);
    auto& oil = InventoryController::Oil.Edit();
    oil.assign(oil.size(), 0.0);
    oil[0] = 40.0;
    InventoryController::Oil.InvokeUpdate();
    const double start = Money();
    const double unit = GameSettings::Data().OilShop().CostOneUnit.OilPumpCosts.at(0);

    shop->OnTriggerEnter(Miner());
    for (int i = 0; i < 200 && InventoryController::GetOilValue() > 30.0; ++i) Tick(1);
    shop->OnTriggerExit(Miner());  // walks off with oil left: the sale's last unit never comes
    const double sold = 40.0 - InventoryController::GetOilValue();
    ASSERT_GT(sold, 0.0);
    ASSERT_GT(InventoryController::GetOilValue(), 0.0);
    ASSERT_GT(spawner->Bank(), 0.0) << "the sale so far is banked, no bill thrown for it";
    EXPECT_NEAR(Money(), start + sold * unit, 1e-6);
    runtime->SendApplicationFocus(false);
    EXPECT_NEAR(SavedMoney(), start + sold * unit, 1e-6);
}

TEST_F(GuardsTest, ASecondPressOfThePumpPanelsBuyButtonWhileItHidesPaysNothing) {
    auto* panel = engine::Runtime::FindFirst<OilPumpPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->shoHidePanel.Get(), nullptr) << "the game's panel hides with its animation";
    OilPumpTrigger* pump = nullptr;
    for (OilPumpTrigger* p : engine::Runtime::FindAll<OilPumpTrigger>(false))
        if (!p->IsBought()) {
            pump = p;
            break;
        }
    ASSERT_NE(pump, nullptr);
    InventoryController::Money.Value(panel->cost * 3.0);
    pump->OnTriggerEnter(Miner());
    Tick(30);  // the panel has popped up
    engine::Button* buy = panel->buttonBuy.Get();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->gameObject().activeInHierarchy());
    ASSERT_TRUE(buy->interactable);
    EXPECT_TRUE(buy->Click());
    ASSERT_TRUE(pump->IsBought());
    Tick(1);
    ASSERT_TRUE(panel->gameObject().activeSelf()) << "still on screen, hiding";
    ASSERT_EQ(panel->currentPump.Get(), pump);
    buy->Click();
    Tick(60);
    EXPECT_DOUBLE_EQ(Money(), panel->cost * 2.0) << "one pump, paid once";
}

TEST_F(GuardsTest, ARewardedAnswerForAToolRungBoughtMeanwhileAddsNothing) {
    auto* panel = engine::Runtime::FindFirst<ToolsPanel>(true);
    ASSERT_NE(panel, nullptr);
    ABSettings::IsReward(true);
    struct Case {
        const char* tool;
        int& level;
        void (ToolsPanel::*press)();
        bool ToolsPanel::*rewarded;
        double ToolsPanel::*cost;
    };
    for (const Case c : {Case{"balloon", GameController::GameBalonLevel, &ToolsPanel::OnClickUpgradeBalon,
                              &ToolsPanel::isRewardBalon, &ToolsPanel::Balon},
                         Case{"pick", GameController::GamePickLevel, &ToolsPanel::OnClickUpgradePick,
                              &ToolsPanel::isRewardPick, &ToolsPanel::Pick}}) {
        SCOPED_TRACE(c.tool);
        const int start = c.level;
        InventoryController::Money.Value(0.0);
        panel->MoneyUpdate(0.0);
        ASSERT_TRUE(panel->*c.rewarded);
        (panel->*c.press)();  // short of money: the video is asked for
        Tick(2);
        ASSERT_EQ(host->Held(), 1u);
        // Before it ends the player has the money and pays for the rung.
        InventoryController::Money.Value(panel->*c.cost);
        panel->MoneyUpdate(panel->*c.cost);
        ASSERT_FALSE(panel->*c.rewarded);
        (panel->*c.press)();
        ASSERT_EQ(c.level, start + 1);
        host->Finish();
        Tick(10);
        EXPECT_EQ(c.level, start + 1) << "the late answer is for a rung already bought";
    }
}

TEST_F(GuardsTest, ARestoreOpensTheFloorTheMinerStandsOnWhateverAnOlderRecordSays) {
    ASSERT_GE(level->CountFloor, 3);
    while (LiftController::CounterOpensFloor() < 3) LiftController::OpenNewFloor();
    // The miner stands in the third floor's tunnel.
    glm::vec3 spot{0.0f};
    int found = 0;
    for (PartOfFloor& floor : level->PartOfFloor)
        for (auto& block : floor.Ground)
            if (block && block->floorNumber == 2 && found++ == 0) spot = block->CenterPosition();
    ASSERT_GT(found, 0);
    PlayerController::Object()->transform().SetPosition(spot);
    GameController::Instance()->currentGameType = GameType::Mine;
    Restart();  // the quit saves the island as it stands

    // An older build wrote neither the open floors nor the floors bought.
    engine::json::Json state = engine::json::Json::parse(engine::Prefs::GetString(StoreKeys::LevelData, ""));
    state["OpenFloors"] = 0;
    engine::Prefs::SetString(StoreKeys::LevelData, state.dump());
    engine::json::Json record = engine::json::Json::parse(engine::Prefs::GetString(StoreKeys::Game, ""));
    record["characterUpgrade"]["FloorLevel"] = 0;
    engine::Prefs::SetString(StoreKeys::Game, record.dump());
    SaveDataManager::ResetCaches();

    LaunchGame();
    ASSERT_EQ(ActiveScene(), "Level_1");
    EXPECT_EQ(GameController::GetGameType(), GameType::Mine);
    EXPECT_GE(LiftController::CounterOpensFloor(), 3) << "the miner's floor is open again";
}

}  // namespace
