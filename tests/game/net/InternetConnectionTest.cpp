/*
 * These tests follow the panel that blocks play while the device is offline: when its checks
 * begin, how a retry waits, and what lifts the block. Init sets the cohort and the stored play
 * time and then starts the panel; after that, time passes only through ticks of one game second.
 * The modal block and the save caches are static, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/ABSettings.h"
#include "game/flow/SaveDataManager.h"
#include "game/movement/PlayerInput.h"
#include "game/net/InternetConnection.h"
#include "game/net/ModalBlock.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;

namespace {

class InternetConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModalBlock::Reset();
        SaveDataManager::ResetCaches();
        net.rt.Module<engine::UiSystem>().SetDrawingEnabled(false);
        engine::Scene& scene = net.rt.scenes().Survivors();
        scene.CreateObject("Settings").AddComponent<ABSettings>();
        engine::GameObject& canvas = scene.CreateObject("GameCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        watch = engine::Ref<InternetConnection>(InternetConnection::Build(canvas));
        // Replaces the online mode set by NetRuntime, so every test here begins without a network.
        engine::Reachability::SetMode(engine::ReachabilityMode::Offline);
    }
    void TearDown() override {
        ModalBlock::Reset();
        SaveDataManager::ResetCaches();
    }
    // Cohort and play time must be in place before InitPanel starts the watch. A stored time of
    // zero adds nothing.
    void Init(double storedPlaySeconds, bool cohort = true) {
        ABSettings::IsCheckInternetConnection(cohort);
        if (storedPlaySeconds > 0) SaveDataManager::AddNewTime(storedPlaySeconds);
        watch->InitPanel();
    }
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) net.rt.Tick(1.0f);
    }
    bool Blocked() const { return watch->blockUI->activeSelf(); }

    nettest::NetRuntime net;
    engine::Ref<InternetConnection> watch;
};

}  // namespace

// Stored and current play add up: with 30 s stored the first check is due after 30 s more, with 90
// s at once.
TEST_F(InternetConnectionTest, TheWatchStartsAfterTheFirstMinuteOfTotalPlay) {
    struct Case {
        double stored;
        int firstCheck;
    } cases[] = {{30, 30}, {90, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The fixture is rebuilt by hand for each case, so the panel and the static state start
        // afresh; the runtime stays the same.
        TearDown();
        SetUp();
        Init(c.stored);
        // A frame of zero length lets the panel start without adding play time.
        net.rt.Tick(0.0f);
        if (c.firstCheck > 0) {
            // 30 stored and 29 played make 59 s, still free; two more seconds pass the minute.
            Seconds(c.firstCheck - 1);
            EXPECT_FALSE(Blocked());
            Seconds(2);
        }
        EXPECT_TRUE(Blocked());
        EXPECT_TRUE(watch->isShowCheckConnection);
        EXPECT_FALSE(PlayerInput::Joystick().Enabled()) << "the block holds the joystick";
    }
}

// With 600 s stored the play time is long enough, so only the cohort flag keeps the panel
// inactive.
TEST_F(InternetConnectionTest, OutsideItsCohortTheWatchNeverRuns) {
    Init(600, false);
    Seconds(20);
    EXPECT_FALSE(watch->gameObject().activeSelf());
    EXPECT_FALSE(Blocked());
}

// The block stays up while a retry waits, is lifted after a minute even without a network, and
// returns with the next check.
TEST_F(InternetConnectionTest, ARetryWaitsAMinuteAtMostAndNeverBlocksMeanwhile) {
    Init(120);
    net.rt.Tick(0.0f);
    ASSERT_TRUE(Blocked());
    watch->OnClickCheckConnection();
    EXPECT_FALSE(watch->button->gameObject().activeSelf());
    EXPECT_TRUE(watch->textWaitInternet->gameObject().activeSelf());
    Seconds(3);
    // One dot is added per second waited, so three seconds show three.
    EXPECT_EQ(watch->textWaitInternet->text, watch->defaultString + " . . .");
    // 3 + 56 gives 59 s, just short of the limit; the three seconds after that cross it.
    Seconds(56);
    EXPECT_TRUE(watch->isCheckConnection) << "still waiting at 59 s";
    EXPECT_TRUE(Blocked());
    Seconds(3);
    EXPECT_FALSE(watch->isCheckConnection);
    EXPECT_FALSE(Blocked()) << "lifted after a minute without network";
    EXPECT_TRUE(PlayerInput::Joystick().Enabled());
    Seconds(6);
    EXPECT_TRUE(Blocked()) << "the next check blocks again";
}

TEST_F(InternetConnectionTest, TheNetworkComingBackLiftsTheBlock) {
    Init(120);
    net.rt.Tick(0.0f);
    ASSERT_TRUE(Blocked());
    watch->OnClickCheckConnection();
    Seconds(2);
    engine::Reachability::SetMode(engine::ReachabilityMode::Online);
    Seconds(2);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(watch->isShowCheckConnection);
    // Twelve seconds is twice the time in which an offline panel blocks again in the retry test,
    // so a further check has had its chance.
    Seconds(12);
    EXPECT_FALSE(Blocked());
}
