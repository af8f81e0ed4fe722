// The oil tank on the miner's back takes the size of the tank level, at once and within its cap.
#include "MiningFixture.h"

#include "game/economy/BalonVisualController.h"
#include "game/flow/GameController.h"

namespace {

using mining_test::MiningFixture;

// Puts a tank under a miner, sets the static tank level, has UpgradeScaleBalon apply it and reads
// the resulting x scale. The scale starts at 1 and grows by level up to a cap. The destructor
// returns the level to 0 because it outlives the fixture.
class BalonTest : public MiningFixture {
protected:
    BalonTest() {
        engine::Runtime::BuildScope scope;
        engine::GameObject& miner = scene->CreateObject("Player");
        tank = &engine::GameObject::Create("Balon", &miner.transform());
        miner.AddComponent<game::BalonVisualController>().balon = engine::Ref<engine::GameObject>(*tank);
    }
    ~BalonTest() override { game::GameController::GameBalonLevel = 0; }
    float TankScaleAt(int level) {
        game::GameController::GameBalonLevel = level;
        game::BalonVisualController::UpgradeScaleBalon();
        return tank->transform().localScale().x;
    }
    engine::GameObject* tank = nullptr;
};

TEST_F(BalonTest, TheTankGrowsWithEveryLevelUntilItsCap) {
    const game::GameSettingsData& balance = game::GameSettings::Data();
    ASSERT_GT(balance.MultiplyBalonScale(), 0.0f);
    float previous = TankScaleAt(0);
    EXPECT_FLOAT_EQ(previous, 1.0f) << "the first tank is the model's own size";
    // The first level whose growth reaches the cap, rounded up: a cap of 10 with steps of 3 gives
    // level 4, whose last step is shortened to 1 but still grows.
    const int capLevel = static_cast<int>(std::ceil(balance.MaxBalonScale() / balance.MultiplyBalonScale()));
    for (int level = 1; level <= capLevel; ++level) {
        const float now = TankScaleAt(level);
        EXPECT_GT(now, previous) << "level " << level;
        previous = now;
    }
    // A MaxBalonScale of 10 would end at scale 2.
    EXPECT_FLOAT_EQ(TankScaleAt(capLevel + 50), 1.0f + balance.MaxBalonScale() * 0.1f) << "never past the cap";
    EXPECT_FLOAT_EQ(TankScaleAt(-3), 1.0f) << "a level below zero is the first tank";
}

}  // namespace
