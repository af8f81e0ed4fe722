// Chests, boxes, trolleys and pick-ups on a real island: what each releases, what it pays and
// that nothing paid is lost to a quit.
#include "FindsFixture.h"

#include "engine/physics/SphereCollider.h"
#include "game/flow/GameSettings.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/ChestController.h"
#include "game/mining/ChestMoney.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/MoneySpawner.h"
#include "game/mining/NewWeaponTake.h"
#include "game/mining/PowerBonusItem.h"
#include "game/mining/SpeedBonusItem.h"
#include "game/mining/TeleportStone.h"
#include "game/mining/TrolleysController.h"
#include "game/mining/TrolleysItem.h"

#include <typeinfo>

using namespace finds_test;
using namespace game;

namespace {

// Places chests, boxes, trolleys and a pick from templates on a started level, opens them, and
// follows the released item until its worth is in the inventory. Opening and paying are separate
// moments: an item first rises and flies, and a pause in between pays at once what is still owed.
// Whether the player owns the teleport stone decides what a chest gives, so tests that depend on
// the content set that flag before opening. StartLevel comes first in every test.
class ChestsTest : public FindsFixture {
protected:
    OpenableLevelEnvironment& Place(const std::string& templateName, const glm::vec3& at = {0, -4.5f, 4}) {
        engine::GameObject& go = engine::Instantiate(FindsTemplates::Get(templateName), at, glm::quat(1, 0, 0, 0));
        auto* openable = go.GetComponent<OpenableLevelEnvironment>();
        EXPECT_NE(openable, nullptr) << templateName;
        return *openable;
    }
    std::vector<ChestItem*> Items() { return engine::Runtime::FindAll<ChestItem>(); }
    // Items released since `before` (the trolley's own item counts once it is out of its cart).
    std::vector<ChestItem*> Released(const std::vector<ChestItem*>& before) {
        // Compares by pointer with a list taken earlier, so that list has to be made just before
        // opening, or items from other sources would count as released.
        std::vector<ChestItem*> out;
        for (ChestItem* item : Items())
            if (std::find(before.begin(), before.end(), item) == before.end()) out.push_back(item);
        return out;
    }
};

TEST_F(ChestsTest, TheFirstChestOrBoxGivesTheTeleportStoneThenItsOwnItem) {
    StartLevel();
    struct Case {
        const char* chest;
        bool ownsStone;
        const std::type_info& released;
    };
    // Each kind appears twice in a row, without the stone and then with it, so the flag is the one
    // thing that differs within a pair.
    const Case cases[] = {
        {"ChestWood", false, typeid(TeleportStone)}, {"ChestWood", true, typeid(ChestMoney)},
        {"ChestIron", false, typeid(TeleportStone)}, {"ChestIron", true, typeid(PowerBonusItem)},
        {"BoxPlanks", false, typeid(TeleportStone)}, {"BoxPlanks", true, typeid(SpeedBonusItem)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chest) + (c.ownsStone ? " with the stone" : " without the stone"));
        InventoryController::TeleportStone.Value(c.ownsStone);
        const auto before = Items();
        Place(c.chest).OpenChestAnimation();
        // Long enough for the item to be out and short enough that it has not landed, so it can
        // still be found.
        TickSeconds(0.3f);
        const auto released = Released(before);
        ASSERT_EQ(released.size(), 1u);
        // Dereferencing gives the item's dynamic type, and the match is exact: a class derived
        // from the expected one would fail too.
        EXPECT_EQ(typeid(*released.front()), c.released);
        // Without this wait an item of this row could land during the next one and change the
        // stone flag that row has just set.
        TickSeconds(3.0f);  // everything lands and pays
    }
}

TEST_F(ChestsTest, OpeningStoneChestThenMoneyChestPaysStoneThenMoney) {
    StartLevel();
    InventoryController::TeleportStone.Value(false);
    const double money = InventoryController::Money.Value();
    Place("ChestWood").OpenChestAnimation();
    TickSeconds(3.0f);
    EXPECT_TRUE(InventoryController::TeleportStone.Value());
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money) << "the stone came instead of the money";
    Place("ChestWood").OpenChestAnimation();
    TickSeconds(3.0f);
    // The amount depends on the floor the chest opens on, so the test asks for a gain and not for
    // a sum.
    EXPECT_GT(InventoryController::Money.Value(), money);
}

TEST_F(ChestsTest, ATrolleyAlwaysGivesItsOwnGems) {
    StartLevel();
    for (bool ownsStone : {false, true}) {
        SCOPED_TRACE(ownsStone ? "with the stone" : "without the stone");
        InventoryController::TeleportStone.Value(ownsStone);
        auto& trolley = Place("Trolley", {3, -5, 4});
        auto* gems = dynamic_cast<TrolleysItem*>(trolley.item.Get());
        ASSERT_NE(gems, nullptr);
        // Set on the item while it is still in its cart. The positions are gem kinds, and the zero
        // in the middle checks that a kind with no gems is left alone.
        gems->countGemOnIndex = {2, 0, 5};
        // A copy, since it must keep the old counts while the trolley pays. The later "now" is a
        // reference to the live ones.
        const std::vector<int32_t> held = InventoryController::Gems.Value();
        trolley.OpenChestAnimation();
        TickSeconds(0.5f);
        EXPECT_EQ(engine::Runtime::FindAll<TeleportStone>().size(), 0u);
        TickSeconds(2.0f);
        const std::vector<int32_t>& now = InventoryController::Gems.Value();
        EXPECT_EQ(now[0], held[0] + 2);
        EXPECT_EQ(now[1], held[1]);
        EXPECT_EQ(now[2], held[2] + 5);
        EXPECT_EQ(InventoryController::TeleportStone.Value(), ownsStone);
        EXPECT_TRUE(trolley.gameObject().activeSelf()) << "the empty trolley stays on its rails";
    }
}

TEST_F(ChestsTest, AMoneyChestThrowsFourEqualPortionsThroughTheMoneySpawner) {
    StartLevel();
    InventoryController::TeleportStone.Value(true);
    // The island's money spawner (the game builds it with the economy's screen).
    MoneySpawner* spawner = MoneySpawner::Instance();
    if (!spawner) {
        engine::Runtime::BuildScope scope;
        spawner = &engine::Runtime::Current()
                       .scenes()
                       .GetActiveScene()
                       ->CreateObject("EconomyEffects")
                       .AddComponent<MoneySpawner>();
    }
    auto& chest = Place("ChestWood");
    std::vector<double> portions;
    double last = InventoryController::Money.Value();
    InventoryController::Money.SubscripeChanges([&](const double& value) {
        if (value != last) portions.push_back(value - last);
        last = value;
    });
    const int thrown = spawner->BillsThrown();
    ChestMoney* money = nullptr;
    const auto before = Items();
    chest.OpenChestAnimation();
    for (int i = 0; i < 30 && !money; ++i) {
        Tick(1);
        for (ChestItem* item : Released(before)) money = money ? money : dynamic_cast<ChestMoney*>(item);
    }
    ASSERT_NE(money, nullptr);
    ASSERT_TRUE(money->isRigidbodyMoney) << "the chest's money is thrown as bills";
    ASSERT_EQ(money->money.size(), 4u);
    const double full = money->CostInChest();
    ASSERT_GT(full, 0.0);
    TickSeconds(3.0f);
    ASSERT_EQ(portions.size(), 4u);
    for (double p : portions) EXPECT_NEAR(p, full / 4.0, 1e-9);
    ASSERT_EQ(spawner->BillsThrown() - thrown, 4) << "each portion is a bill of the money spawner";
    const std::vector<double>& amounts = spawner->ThrownAmounts();
    for (size_t i = amounts.size() - 4; i < amounts.size(); ++i) EXPECT_NEAR(amounts[i], full / 4.0, 1e-9);
}

TEST_F(ChestsTest, MoneyFlownAsTheChestsOwnBillsStillFlyingWhenTheAppPausesIsInTheSave) {
    StartLevel();
    InventoryController::TeleportStone.Value(true);
    const double start = InventoryController::Money.Value();
    auto& chest = Place("ChestWood");
    // The other form of a money chest: its own bill models rise and fly into the miner.
    chest.itemTemplate = [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& go = FindsTemplates::Get("ChestMoney")(parent);
        go.GetComponent<ChestMoney>()->isRigidbodyMoney = false;
        return go;
    };
    const auto before = Items();
    chest.OpenChestAnimation();
    TickSeconds(0.3f);
    auto* money = dynamic_cast<ChestMoney*>(Released(before).at(0));
    ASSERT_NE(money, nullptr);
    const double full = money->Owed();
    ASSERT_DOUBLE_EQ(InventoryController::Money.Value(), start) << "nothing has landed yet";
    TickSeconds(1.1f);  // risen; the first bills are on their way, none has landed
    rt.SendApplicationPause(true);
    EXPECT_NEAR(InventoryController::Money.Value(), start + full, 1e-9);
    SaveDataManager::ResetCaches();
    const SaveData saved = SaveDataManager::GetSaveGameData();
    ASSERT_TRUE(saved.currency.has_value());
    EXPECT_NEAR(saved.currency->Money, start + full, 1e-6);
    TickSeconds(2.0f);
    EXPECT_NEAR(InventoryController::Money.Value(), start + full, 1e-9) << "landing bills pay nothing twice";
}

TEST_F(ChestsTest, TheHitSphereOpensAChestOnce) {
    StartLevel();
    InventoryController::TeleportStone.Value(true);
    auto& chest = Place("ChestIron", {6, -4.6f, 4});
    engine::GameObject& sphere = engine::GameObject::Create("Strike");
    // The sphere's centre is 0.4 above the chest's position and its radius is 0.5, so the two
    // overlap without anything having to move.
    sphere.transform().SetPosition({6, -4.2f, 4});
    auto& collider = sphere.AddComponent<engine::SphereCollider>();
    collider.SetIsTrigger(true);
    collider.SetRadius(0.5f);
    sphere.AddComponent<GroundDetector>();
    const int32_t charges = InventoryController::PowerBonus.Value();
    TickSeconds(0.1f);
    EXPECT_TRUE(chest.isUsedChest);
    EXPECT_EQ(chest.gameObject().layer(), OpenableLevelEnvironment::OpenedLayer);
    // The sphere stays in place for these three seconds, so a chest that could open twice would
    // give more than the one charge expected below.
    TickSeconds(3.0f);
    EXPECT_EQ(InventoryController::PowerBonus.Value(), charges + 1);
    EXPECT_TRUE(InventoryController::OpenPower.Value());
    EXPECT_FALSE(chest.gameObject().activeSelf()) << "the opened chest shrinks away";
}

TEST_F(ChestsTest, APickLyingAboutRaisesThePickLevelAtOnce) {
    StartLevel();
    // The cast is unchecked and relies on the template of this name carrying exactly this
    // component.
    auto& take = static_cast<NewWeaponTake&>(Place("NewWeaponTake"));
    take.countLevelUpdate = 2;
    GameController::GamePickLevel = 1;
    take.OpenChestAnimation();
    // Level 1 plus the 2 set above gives 3, with no frame in between. The damage must follow just
    // as promptly, so it is compared with the settings for level 3.
    EXPECT_EQ(GameController::GamePickLevel, 3);
    ASSERT_NE(GroundDetector::Instance(), nullptr);
    EXPECT_DOUBLE_EQ(GroundDetector::Instance()->Damage(), GameSettings::GetPick(3).ProductionUpgrade);
    EXPECT_TRUE(take.isUsedChest);
    take.OpenChestAnimation();
    EXPECT_EQ(GameController::GamePickLevel, 3) << "once only";
}

}  // namespace

TEST_F(ChestsTest, AShutTrolleyOrChestPaysNothingWhenTheAppPausesAndAnOpenedOneExactlyOnce) {
    StartLevel();
    auto& shut = Place("Trolley", {3, -5, 4});
    auto* shutGems = dynamic_cast<TrolleysItem*>(shut.item.Get());
    ASSERT_NE(shutGems, nullptr);
    shutGems->countGemOnIndex = {2, 1};
    Place("ChestWood");  // a money chest nobody has opened
    const std::vector<int32_t> held = InventoryController::Gems.Value();
    const double money = InventoryController::Money.Value();
    // Two full rounds of pausing and resuming, so a payment made on either pause would show in the
    // balance.
    for (int pause = 0; pause < 2; ++pause) {
        rt.SendApplicationPause(true);
        rt.SendApplicationPause(false);
    }
    EXPECT_EQ(InventoryController::Gems.Value(), held) << "a trolley nobody walked into gives nothing";
    EXPECT_DOUBLE_EQ(InventoryController::Money.Value(), money) << "nor does a shut chest";

    shut.OpenChestAnimation();
    // The gems have left the trolley but not landed, which is the state where a pause has
    // something to pay.
    TickSeconds(0.2f);  // out of the trolley, still rising
    rt.SendApplicationPause(true);
    // A second pause with no resume between them: the first has settled the debt, so this one must
    // find nothing owed.
    rt.SendApplicationPause(true);
    EXPECT_EQ(InventoryController::Gems.Value()[0], held[0] + 2) << "what is on its way is paid once";
    EXPECT_EQ(InventoryController::Gems.Value()[1], held[1] + 1);
    TickSeconds(3.0f);
    EXPECT_EQ(InventoryController::Gems.Value()[0], held[0] + 2) << "and not again when it lands";
}
