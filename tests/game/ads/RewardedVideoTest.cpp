// A rewarded video through the ad facade and the channel bridge: exactly one answer whatever the
// host does, no second request while one is pending, and no answer to an asker that is gone.
#include <thread>

#include "AdsFixture.h"
#include "engine/core/Log.h"
#include "game/ads/MiProxy.h"
#include "game/movement/PlayerInput.h"

using namespace game;
using adstest::AdsFixture;

namespace {

struct OutcomeCase {
    platform::AdvertEnd end;
    int framesToWait;  // 0.05 s frames
    int expectedPaid;
    const char* hostSays;
};

// GoogleTest finds this overload through the argument's namespace and prints the readable text in
// place of the struct's raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.hostSays; }

class RewardedOutcome : public AdsFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// The enum's value is the index into the array, so the names must stay in the order of AdvertEnd,
// and a new ending needs an entry here. GoogleTest also requires the names to be unique and free
// of spaces.
std::string OutcomeName(const ::testing::TestParamInfo<OutcomeCase>& info) {
    static const char* const names[] = {"Complete", "Skip", "Error", "Silent"};
    return names[static_cast<int>(info.param.end)];
}

}  // namespace

TEST_P(RewardedOutcome, TheReceiverHearsExactlyOnceAndOnlyACompletedVideoPays) {
    const OutcomeCase c = GetParam();
    host->SetAdvertEnd(c.end);
    StartLevel();
    int answers = 0, paid = 0;
    // The timer starts far above the limit checked below, so a value under 1 can only come from a
    // restart. In the silent case the request closes after about 10 s of the 10.25 s waited, which
    // leaves the timer near 0.25.
    AdController::Instance()->timer = 25.0f;
    ASSERT_TRUE(AdController::ShowReward([&](bool earned) {
        ++answers;
        paid += earned ? 1 : 0;
    }));
    EXPECT_EQ(host->CountCalls("ShowRewardedVideo"), 1u);
    EXPECT_TRUE(MiProxy::Existing()->IsRewardPending());
    Tick(c.framesToWait);
    EXPECT_FALSE(MiProxy::Existing()->IsRewardPending()) << c.hostSays;
    EXPECT_EQ(paid, c.expectedPaid) << c.hostSays;
    // The receiver runs only for an earned reward, so the number of answers equals the number of
    // payments: 1 for a completed video and 0 for the other endings.
    EXPECT_EQ(answers, c.expectedPaid) << "a failed video calls nothing in the caller";
    EXPECT_EQ(AdController::RewardsRequested, 1);
    EXPECT_EQ(AdController::RewardsPaid, c.expectedPaid);
    EXPECT_LT(AdController::Instance()->timer, 1.0f) << "any answer restarts the waiting time";
    // Late or repeated host messages change nothing.
    bridge().PostMessage("MiProxy", "_rewardVideoComplete");
    bridge().PostMessage("MiProxy", "_rewardVideoError");
    Tick(2);
    EXPECT_EQ(paid, c.expectedPaid);
    // And the player may ask again.
    EXPECT_TRUE(AdController::ShowReward([](bool) {}));
}

INSTANTIATE_TEST_SUITE_P(HostOutcomes, RewardedOutcome,
                         ::testing::Values(OutcomeCase{platform::AdvertEnd::Complete, 2, 1, "watched to the end"},
                                           OutcomeCase{platform::AdvertEnd::Skip, 2, 0, "skipped"},
                                           OutcomeCase{platform::AdvertEnd::Error, 2, 0, "no fill"},
                                           // 10 s without a word closes the request as failed.
                                           OutcomeCase{platform::AdvertEnd::Silent, 205, 0, "silent host"}),
                         OutcomeName);

TEST_F(AdsFixture, ASilentHostKeepsTheRequestOpenUntilItsTimeOnly) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    StartLevel();
    int answers = 0;
    ASSERT_TRUE(AdController::ShowReward([&](bool) { ++answers; }));
    Tick(190);  // 9.5 s
    EXPECT_TRUE(MiProxy::Existing()->IsRewardPending());
    engine::LogCapture log;
    Tick(20);
    EXPECT_FALSE(MiProxy::Existing()->IsRewardPending());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "never answered"));
    EXPECT_EQ(answers, 0);
}

TEST_F(AdsFixture, AVideoOnScreenMayPlayLongerThanTheAnswerTime) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    StartLevel();
    int paid = 0;
    ASSERT_TRUE(AdController::ShowReward([&](bool earned) { paid += earned; }));
    bridge().PostMessage("MiProxy", "_RewardShow");
    Tick(600);  // 30 s of watching
    ASSERT_TRUE(MiProxy::Existing()->IsRewardPending());
    bridge().PostMessage("MiProxy", "_rewardVideoComplete");
    Tick(1);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsFixture, ASecondRequestWhileOneIsPendingIsRefusedAndTheFirstStillHearsBack) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    StartLevel();
    int first = 0, second = 0;
    ASSERT_TRUE(AdController::ShowReward([&](bool earned) { first += earned; }));
    EXPECT_FALSE(AdController::ShowReward([&](bool earned) { second += earned; }))
        << "the facade says no instead of a callback that never runs";
    EXPECT_EQ(host->CountCalls("ShowRewardedVideo"), 1u);
    // Asked of the bridge directly, the second request is dropped with its log line.
    engine::LogCapture log;
    MiProxy::Existing()->ShowRewardedVideo(*MiProxy::Existing(), [&](bool earned) { second += earned; });
    EXPECT_TRUE(log.Contains("rewardVideoEvent not null"));
    EXPECT_EQ(host->CountCalls("ShowRewardedVideo"), 1u);
    bridge().PostMessage("MiProxy", "_rewardVideoComplete");
    Tick(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(AdController::RewardsRequested, 1);
}

TEST_F(AdsFixture, AnAnswerAfterTheAskingPanelIsGoneIsDropped) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    StartLevel();
    engine::GameObject& panel = rt.scenes().GetActiveScene()->CreateObject("ToolsPanel");
    engine::Behaviour& asker = panel.AddComponent<engine::Behaviour>();
    int paid = 0;
    ASSERT_TRUE(AdController::ShowReward(asker, [&](bool earned) { paid += earned; }));
    engine::Runtime::DestroyImmediate(panel);
    engine::LogCapture log;
    bridge().PostMessage("MiProxy", "_rewardVideoComplete");
    Tick(1);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "asker is gone"));
    EXPECT_FALSE(MiProxy::Existing()->IsRewardPending());
    EXPECT_TRUE(AdController::ShowReward([](bool) {}));
}

TEST_F(AdsFixture, AnAnswerAfterTheLevelSceneIsReplacedIsDropped) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    StartLevel(1);
    int paid = 0;
    ASSERT_TRUE(AdController::ShowReward([&](bool earned) { paid += earned; }));
    StartLevel(2);
    ASSERT_NE(MiProxy::Existing(), nullptr) << "the bridge survives scene loads";
    bridge().PostMessage("MiProxy", "_rewardVideoComplete");
    Tick(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(AdController::RewardsPaid, 0);
}

TEST_F(AdsFixture, AskingForAVideoReleasesTheJoystick) {
    StartLevel();
    // Full deflection is scripted first, so the zero read afterwards shows that the request itself
    // let go of the input.
    PlayerInput::SetScripted(1.0f, 0.0f);
    ASSERT_TRUE(AdController::ShowReward([](bool) {}));
    EXPECT_EQ(PlayerInput::Horizontal(), 0.0f);
}
