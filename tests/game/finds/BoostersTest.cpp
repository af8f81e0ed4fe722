// Boosters on a real island: the buttons, charges, countdowns and the multipliers they set.
#include "FindsFixture.h"

#include "game/economy/BoosterController.h"
#include "game/economy/BoosterSettings.h"
#include "game/economy/PowerBonusUI.h"
#include "game/economy/SpeedBonusUI.h"
#include "game/mining/GroundDetector.h"

using namespace finds_test;
using namespace game;

namespace {

// Runs the power and speed boosters from button press to expiry. A press spends a charge from the
// inventory, the controller then counts down the booster held in the settings, and its factor
// shows up as the pick's or the player's multiplier until it falls back to 1. The helpers
// dereference singletons, so a test calls StartLevel before using them. A further test feeds
// broken values to the settings' checker and loader.
class BoostersTest : public FindsFixture {
protected:
    PowerBonusUI& Power() { return *PowerBonusUI::instance(); }
    SpeedBonusUI& Speed() { return *SpeedBonusUI::instance(); }
    // Gives the settings' own booster by reference, so the timer read through it is the one that
    // is counting down.
    Booster& Running(BoosterType type) { return BoosterSettings::Instance()->GetBooster(type); }
};

TEST_F(BoostersTest, UsingAChargeWhileItRunsAddsOneMoreUse) {
    StartLevel();
    InventoryController::PowerBonus.Value(2);
    InventoryController::OpenPower.Value(true);
    ASSERT_TRUE(Power().ButtonShown());
    Power().OnClickButton();
    EXPECT_TRUE(BoosterController::IsRunning(BoosterType::Power));
    EXPECT_EQ(InventoryController::PowerBonus.Value(), 1);
    const float one = Running(BoosterType::Power).DefaultTime;
    // The wait is what tells an extension from a restart. With a use of 30 s the timer must read
    // 60 - 10 = 50 after the second press, where a restart would read 30.
    TickSeconds(10.0f);
    Power().OnClickButton();
    EXPECT_EQ(InventoryController::PowerBonus.Value(), 0);
    EXPECT_NEAR(Running(BoosterType::Power).timer, 2.0f * one - 10.0f, 0.1f) << "extended, not restarted";
    EXPECT_EQ(BoosterController::Instance()->boosters.size(), 1u);
    // Stops one second before the expected end; the 1.5 s that follow carry the clock half a
    // second past it. The two checks together pin the moment of expiry from both sides.
    TickSeconds(2.0f * one - 10.0f - 1.0f);
    EXPECT_TRUE(BoosterController::IsRunning(BoosterType::Power));
    TickSeconds(1.5f);
    EXPECT_FALSE(BoosterController::IsRunning(BoosterType::Power));
}

TEST_F(BoostersTest, PowerAndSpeedRunTogetherEachWithItsCountdownAndEndAtOne) {
    StartLevel();
    InventoryController::PowerBonus.Value(1);
    InventoryController::SpeedBonus.Value(1);
    InventoryController::OpenPower.Value(true);
    InventoryController::OpenSpeed.Value(true);
    Power().OnClickButton();
    TickSeconds(5.0f);
    Speed().OnClickButton();
    const float powerFactor = BoosterSettings::Instance()->power.multiply;
    const float speedFactor = BoosterSettings::Instance()->speed.multiply;
    ASSERT_NE(powerFactor, 1.0f);
    ASSERT_NE(speedFactor, 1.0f);
    EXPECT_FLOAT_EQ(GroundDetector::Instance()->Multiply(), powerFactor);
    EXPECT_FLOAT_EQ(PlayerController::Multiply(), speedFactor);
    TickSeconds(1.0f);
    EXPECT_TRUE(Power().CountdownShown());
    EXPECT_TRUE(Speed().CountdownShown());
    EXPECT_NE(Power().CountdownText(), Speed().CountdownText()) << "each counts its own time";
    EXPECT_EQ(Power().CountdownText(), "00:24");
    // The last charges are spent: the buttons show their video face and the countdown, no "0" badge.
    for (BoosterUI* ui : {static_cast<BoosterUI*>(&Power()), static_cast<BoosterUI*>(&Speed())}) {
        EXPECT_TRUE(ui->adButton->activeInHierarchy());
        EXPECT_FALSE(ui->countBoost->gameObject().activeInHierarchy()) << "\"" << ui->countBoost->text << "\" shown";
    }
    TickSeconds(30.0f);
    EXPECT_FLOAT_EQ(GroundDetector::Instance()->Multiply(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerController::Multiply(), 1.0f);
    EXPECT_FALSE(Power().CountdownShown());
    EXPECT_FALSE(Speed().CountdownShown());
}

TEST_F(BoostersTest, WithoutChargesTheButtonAsksForAVideoAndNoVideoStartsNothing) {
    StartLevel();
    // Having no charges is what swaps the plain button for the advert one; the open flag alone
    // makes the button visible.
    InventoryController::SpeedBonus.Value(0);
    InventoryController::OpenSpeed.Value(true);
    EXPECT_TRUE(Speed().isReward);
    EXPECT_TRUE(Speed().adButton->activeSelf());
    EXPECT_FALSE(Speed().defaultButton->activeSelf());
    Speed().OnClickButton();  // no rewarded video can be had here
    TickSeconds(1.0f);
    EXPECT_FALSE(BoosterController::IsRunning(BoosterType::Speed));
    EXPECT_FLOAT_EQ(PlayerController::Multiply(), 1.0f);
    EXPECT_EQ(InventoryController::SpeedBonus.Value(), 0);
}

TEST_F(BoostersTest, TheFirstFindShowsTheButtonAndItsHintOnce) {
    StartLevel();
    int hints = 0;
    EventManager::OnFirstTakeSpeed.Add([&] { ++hints; });
    EXPECT_FALSE(Speed().ButtonShown());
    // The count is written before the open flag, as in a real find, so the button appears with its
    // number already known.
    InventoryController::SpeedBonus.Value(1);
    InventoryController::OpenSpeed.Value(true);
    EXPECT_TRUE(Speed().ButtonShown());
    EXPECT_EQ(hints, 1);
    InventoryController::SpeedBonus.Value(2);
    // Writing true over true stands for a second find, which must not raise the hint again.
    InventoryController::OpenSpeed.Value(true);
    EXPECT_EQ(hints, 1) << "later finds only update the count";
    EXPECT_EQ(Speed().countBoost->text, "2");
    EXPECT_FALSE(Power().ButtonShown()) << "power stays hidden until its own first find";
}

TEST_F(BoostersTest, TheCheckerRefusesFactorsAndTimesThatAreNotAboveZero) {
    Json authored;
    ASSERT_TRUE(engine::json::ReadFile(std::string(DEEPISLE_CONTENT_DIR) + "/settings/boosters.json", authored));
    EXPECT_TRUE(BoosterSettings::Check(authored).empty());
    struct Case {
        const char* kind;
        const char* field;
        Json value;
    };
    const Case cases[] = {{"power", "multiply", 0},
                          {"speed", "multiply", -1.5},
                          {"speed", "DefaultTime", 0},
                          {"power", "multiply", "two"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "." + c.field + " = " + c.value.dump());
        Json bad = authored;
        bad[c.kind][c.field] = c.value;
        EXPECT_EQ(BoosterSettings::Check(bad).size(), 1u);
    }
    // At run time a refused factor keeps the built-in one and never reaches a multiplier.
    StartLevel();
    Json bad = authored;
    bad["power"]["multiply"] = 0;
    BoosterSettings::Instance()->Load(bad);
    EXPECT_GT(BoosterSettings::Instance()->power.multiply, 0.0f);
}

}  // namespace
