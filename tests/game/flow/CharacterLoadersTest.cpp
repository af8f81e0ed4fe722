// The currency and upgrade loaders between a stored record and the live holders: entries past the
// tables survive a load and a save, and the pick saved is the one shown, within range.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/flow/CharacterLoaders.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/mining/PickVisualController.h"

using namespace game;

namespace {

class CharacterLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        GameContent::Reset();
        InventoryController::ResetHolders();
        CharacterCurrencyLoader::Reset();
        scene = &rt.scenes().CreateScene("Level_1");
        rt.scenes().SetActiveScene(*scene);
    }
    void TearDown() override { CharacterCurrencyLoader::Reset(); }

    // The miner's hand with `count` pick models.
    void Picks(int count) {
        engine::GameObject& hand = scene->CreateObject("Hand");
        auto& picks = hand.AddComponent<PickVisualController>();
        for (int i = 0; i < count; ++i)
            picks.picks.emplace_back(engine::GameObject::Create("Pick" + std::to_string(i), &hand.transform()));
    }

    engine::Runtime rt;
    engine::Scene* scene = nullptr;
};

CharacterCurrency Stored() {
    CharacterCurrency c;
    c.Money = 1234.5;
    c.Oil = {3.5, 0.0, 1.25, 9.25};          // one oil kind past the table of three
    c.GemsIndex = {1, 2, 3, 4, 5, 6, 7, 4};  // two gem kinds past the table of six
    c.IndexPickOpen = 2;
    c.countFloors = 11;
    c.BoosterPower = 3;
    c.BoosterSpeed = 4;
    c.OpenPower = true;
    c.Teleport = true;
    return c;
}

}  // namespace

TEST_F(CharacterLoadersTest, EntriesPastTheTablesAreKeptAndWrittenBack) {
    ASSERT_EQ(GameSettings::Data().StartOil().size(), 3u);
    ASSERT_EQ(GameSettings::Data().GemsUtil().size(), 6u);
    Picks(3);
    CharacterCurrencyLoader::LoadDataCharacter(Stored());
    EXPECT_EQ(InventoryController::Oil.Value(), (std::vector<double>{3.5, 0.0, 1.25}));
    EXPECT_EQ(InventoryController::Gems.Value(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(InventoryController::Money.Value(), 1234.5);
    EXPECT_EQ(GameController::CountFloor, 11);

    InventoryController::Gems.Edit()[0] += 10;  // play goes on
    const CharacterCurrency saved = CharacterCurrencyLoader::GetDataCharacter();
    EXPECT_EQ(saved.Oil, (std::vector<double>{3.5, 0.0, 1.25, 9.25}));
    EXPECT_EQ(saved.GemsIndex, (std::vector<int32_t>{11, 2, 3, 4, 5, 6, 7, 4}));
    EXPECT_EQ(saved.IndexPickOpen, 2);
    EXPECT_EQ(saved.BoosterPower, 3);
    EXPECT_EQ(saved.BoosterSpeed, 4);
    EXPECT_TRUE(saved.OpenPower);
    EXPECT_TRUE(saved.Teleport);
    EXPECT_EQ(saved.FixIdleIncome, 0);
}

TEST_F(CharacterLoadersTest, ThePickSavedIsTheOneShownAndWithinRange) {
    Picks(3);
    CharacterCurrency stored = Stored();
    stored.IndexPickOpen = 77;  // refused by the hand: the pick shown stays
    CharacterCurrencyLoader::LoadDataCharacter(stored);
    EXPECT_EQ(CharacterCurrencyLoader::GetDataCharacter().IndexPickOpen, 0);
    PickVisualController::SetActiveNewPick(1);  // a pick found during play
    EXPECT_EQ(CharacterCurrencyLoader::GetDataCharacter().IndexPickOpen, 1);
}

TEST_F(CharacterLoadersTest, UpgradeLevelsGoBothWays) {
    CharacterUpgradeLoader::LoadDataCharacter(CharacterUpgrade{2, 5, 7});
    EXPECT_EQ(GameController::GameFloorLevel, 2);
    EXPECT_EQ(GameController::GameBalonLevel, 5);
    EXPECT_EQ(GameController::GamePickLevel, 7);
    const CharacterUpgrade back = CharacterUpgradeLoader::GetDataCharacter();
    EXPECT_EQ(back.FloorLevel, 2);
    EXPECT_EQ(back.BalonLevel, 5);
    EXPECT_EQ(back.PickLevel, 7);
    const CharacterUpgrade next = CharacterUpgrade::GetDataToNewLevel();
    EXPECT_EQ(next.FloorLevel, 0);
    EXPECT_EQ(next.PickLevel, 7);
}
