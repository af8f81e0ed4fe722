// Oil and gem shops: portion sizes, what counts as nothing to sell, the gem payment with the
// island factor in 64-bit, and money that is the player's as soon as his goods have left him.
#include "EconomyFixture.h"

#include <unistd.h>

#include <filesystem>
#include <limits>

#include "game/economy/GemShopTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/flow/CharacterLoaders.h"
#include "game/mining/MoneySpawner.h"

using namespace economy_test;

class ShopTest : public EconomyFixture {
protected:
    template <class Shop>
    Shop& MakeShop() {
        engine::Runtime::BuildScope scope;
        engine::GameObject& go = scene->CreateObject("Shop");
        return go.AddComponent<Shop>();
    }
    // Stands in the shop until nothing sellable is left, recording each portion's money.
    template <class Shop>
    std::vector<double> SellAll(Shop& shop, int frames = 2000) {
        shop.OnTriggerEnter(*playerCollider);
        std::vector<double> payments;
        double last = Money();
        for (int i = 0; i < frames; ++i) {
            Tick();
            if (Money() != last) payments.push_back(Money() - last);
            last = Money();
        }
        return payments;
    }
};

TEST_F(ShopTest, OilSellsInPortionsOfCapacityTimesShopCostOverFive) {
    struct Case {
        const char* what;
        double capacity;
        std::vector<double> oil;
        size_t portions;
        double money;
    };
    // Unit prices 2, 3, 5 by kind; ShopCost 0.25.
    for (const Case& c : {Case{"100 units of kind 0: twenty portions of 5", 100, {100, 0, 0}, 20, 200},
                          Case{"3.5 units sell in one portion", 100, {3.5, 0, 0}, 1, 7},
                          Case{"kinds are emptied in order, 2 units a portion", 40, {4, 0, 6}, 5, 38},
                          Case{"0.8 of every kind is nothing to sell", 100, {0.8, 0.8, 0.8}, 0, 0}}) {
        SCOPED_TRACE(c.what);
        game::InventoryController::MaxOilVolume(c.capacity);
        game::InventoryController::Oil.Value(c.oil);
        game::InventoryController::Money.Value(0.0);
        auto& shop = MakeShop<game::OilShopTrigger>();
        const auto payments = SellAll(shop);
        EXPECT_EQ(payments.size(), c.portions);
        EXPECT_DOUBLE_EQ(Money(), c.money);
        EXPECT_LT(game::InventoryController::GetOilValue(), 1.0);
        engine::Runtime::DestroyImmediate(shop.gameObject());
    }
}

TEST_F(ShopTest, AGemPaymentIsValueTimesIslandTimesCostInSixtyFourBits) {
    struct Case {
        int32_t value, indexLevel, cost;
        int64_t expected;
    };
    for (const Case c :
         {Case{2, 0, 10, 20}, Case{2, 4, 10, 100}, Case{1, 0, 1, 1}, Case{100000, 99, 1000000, 10000000000000LL},
          Case{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 2,
               int64_t{std::numeric_limits<int32_t>::max()} * (int64_t{1} << 31) * 2}})
        EXPECT_EQ(game::GemShopTrigger::Payment(c.value, c.indexLevel, c.cost), c.expected);
}

TEST_F(ShopTest, GemsSellKindByKindAtTheIslandsPrice) {
    for (int indexLevel : {0, 4}) {
        SCOPED_TRACE(indexLevel);
        game::SaveData save = game::SaveDataManager::GetSaveGameData();
        save.indexLevel = indexLevel;
        game::SaveDataManager::SetNewGameData(save);
        // Two gems of kind 4 (worth 12) and one of kind 0 (worth 1).
        game::InventoryController::Gems.Value({1, 0, 0, 0, 2, 0});
        game::InventoryController::Money.Value(0.0);
        auto& shop = MakeShop<game::GemShopTrigger>();
        SellAll(shop, 600);
        EXPECT_DOUBLE_EQ(Money(), (1 * 1 + 2 * 12) * (indexLevel + 1.0));
        EXPECT_EQ(game::InventoryController::CountGems(), 0.0);
        engine::Runtime::DestroyImmediate(shop.gameObject());
    }
}

TEST_F(ShopTest, BillsShowMoneyAlreadyCreditedAndBankSmallPayments) {
    engine::GameObject* spawnerGo = nullptr;
    {
        engine::Runtime::BuildScope scope;
        spawnerGo = &scene->CreateObject("MoneySpawner");
        spawnerGo->AddComponent<game::MoneySpawner>().minCountCost = 10;
    }
    auto* spawner = spawnerGo->GetComponent<game::MoneySpawner>();
    game::InventoryController::Money.Value(0.0);
    // Ten sales of 3: the bank throws a bill at 12, at 12 again, and the last sale flushes 6.
    for (int i = 9; i >= 0; --i) game::MoneySpawner::Pay(glm::vec3(0.0f, 1.0f, -5.0f), 3.0, i);
    EXPECT_DOUBLE_EQ(Money(), 30.0) << "credited the moment the goods left the miner";
    EXPECT_EQ(spawner->ThrownAmounts(), (std::vector<double>{12.0, 12.0, 6.0}));
    EXPECT_DOUBLE_EQ(spawner->Bank(), 0.0);
    EXPECT_EQ(spawner->BillsInFlight(), 3);
    Tick(150);  // 1.5 s on the ground, then the flight
    EXPECT_EQ(spawner->BillsInFlight(), 0);
    EXPECT_DOUBLE_EQ(Money(), 30.0) << "a landing bill pays nothing twice";

    spawner->dolllllars = false;
    game::MoneySpawner::Pay(glm::vec3(0.0f), 5.0, 0);
    EXPECT_DOUBLE_EQ(Money(), 35.0);
    EXPECT_EQ(spawner->BillsThrown(), 3);
}

// A quit in the middle of a sale, through the real store on disk: what left the balloon is money in
// the save, what is still in it is oil in the save, and nothing is paid twice after the restart.
TEST_F(ShopTest, QuittingMidSaleKeepsEveryUnitAsMoneyOrOil) {
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle_econ_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    auto disk = engine::PrefsStore::Open(dir, &error);
    ASSERT_TRUE(disk) << error;
    engine::Prefs::Bind(disk.get());
    game::SaveDataManager::ResetCaches();

    game::InventoryController::MaxOilVolume(100.0);
    game::InventoryController::Oil.Value({0, 60, 0});  // kind 1 sells at 3 a unit
    game::InventoryController::Money.Value(17.0);
    auto& shop = MakeShop<game::OilShopTrigger>();
    shop.OnTriggerEnter(*playerCollider);
    Tick(30);  // half a second: a few portions gone, blobs still flying
    ASSERT_GT(shop.PortionsSold(), 2);
    ASSERT_LT(shop.OilSold(), 60.0);
    const double money = Money();
    const double oil = Oil(1);
    EXPECT_DOUBLE_EQ(money, 17.0 + 3.0 * shop.OilSold());
    EXPECT_DOUBLE_EQ(oil, 60.0 - shop.OilSold());

    game::SaveData save = game::SaveDataManager::GetSaveGameData();
    save.currency = game::CharacterCurrencyLoader::GetDataCharacter();
    ASSERT_TRUE(game::SaveDataManager::SaveProgress(save, 1.0, game::LevelData{}));
    Tick(60);  // the blobs land after the save: nothing more is paid for them
    EXPECT_DOUBLE_EQ(Money() - 3.0 * (shop.OilSold()), 17.0);

    // Restart: a new store handle on the same file, fresh holders, the save read back.
    engine::Prefs::Bind(nullptr);
    disk.reset();
    disk = engine::PrefsStore::Open(dir, &error);
    ASSERT_TRUE(disk) << error;
    engine::Prefs::Bind(disk.get());
    game::SaveDataManager::ResetCaches();
    game::InventoryController::ResetHolders();
    ASSERT_TRUE(game::SaveDataManager::IsFirstGameStarted());
    game::CharacterCurrencyLoader::LoadDataCharacter(*game::SaveDataManager::GetSaveGameData().currency);
    EXPECT_DOUBLE_EQ(Money(), money);
    EXPECT_DOUBLE_EQ(Oil(1), oil);
    engine::Prefs::Bind(nullptr);
    disk.reset();
    std::filesystem::remove_all(dir);
}
