// The window build's host without a window: its modal adverts answer exactly once, however the
// player ends them, and play pauses while one is up.
#include "AdsFixture.h"
#include "engine/core/Time.h"
#include "game/ads/MiProxy.h"
#include "platform/desktop/host/DesktopAdView.h"
#include "platform/desktop/host/DesktopHost.h"

using namespace game;
using platform::DesktopAdView;
using platform::DesktopHost;

namespace {

class DesktopHostTest : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        desktop = std::make_shared<DesktopHost>();
        bridge().SetHost(desktop);
        StartLevel();
    }
    std::shared_ptr<DesktopHost> desktop;
};

}  // namespace

TEST_F(DesktopHostTest, EveryWayOfEndingAVideoAnswersOnce) {
    struct Case {
        const char* how;
        std::function<void(DesktopAdView&)> end;
        int frames;
        int paid;
    };
    const Case cases[] = {
        {"watched to the end", [](DesktopAdView& v) { v.Watch(); }, 120, 1},
        {"skipped before watching", [](DesktopAdView& v) { v.Skip(); }, 2, 0},
        {"skipped while playing",
         [](DesktopAdView& v) {
             v.Watch();
             v.Skip();
         },
         2, 0},
        {"left unwatched", [](DesktopAdView&) {}, 400, 0},  // 0.33 s frames: past the 120 s limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int answers = 0, paid = 0;
        ASSERT_TRUE(AdController::ShowReward([&](bool earned) {
            ++answers;
            paid += earned;
        }));
        Tick(1);
        DesktopAdView& view = desktop->View();
        ASSERT_TRUE(view.ModalUp());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "play pauses under the advert";
        c.end(view);
        Tick(c.frames, 1.0f / 3.0f);
        EXPECT_FALSE(view.ModalUp());
        EXPECT_FALSE(MiProxy::Existing()->IsRewardPending());
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(answers, c.paid) << "a failed video calls nothing";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(AdController::RewardsRequested, 4);
    EXPECT_EQ(AdController::RewardsPaid, 1);
}

TEST_F(DesktopHostTest, AVideoAskedForUnderAnotherAdvertHasNoFillAndInterstitialsQueue) {
    MiProxy::getInstance()->ShowInterstitial();
    Tick(1);
    DesktopAdView& view = desktop->View();
    ASSERT_TRUE(view.ModalUp());
    int answers = 0;
    ASSERT_TRUE(AdController::ShowReward([&](bool) { ++answers; }));
    Tick(2);
    EXPECT_FALSE(MiProxy::Existing()->IsRewardPending()) << "answered at once";
    MiProxy::getInstance()->ShowInterstitial();
    EXPECT_EQ(view.ModalsWaiting(), 1u);
    view.Close();
    EXPECT_TRUE(view.ModalUp()) << "the next interstitial";
    view.Close();
    Tick(2);
    EXPECT_FALSE(view.ModalUp());
    EXPECT_EQ(sink->Count("umen", "iv_close"), 2u);
    EXPECT_EQ(answers, 0);
}

TEST_F(DesktopHostTest, AViewThatGoesStillAnswersWhatItShowed) {
    int answers = 0;
    ASSERT_TRUE(AdController::ShowReward([&](bool) { ++answers; }));
    Tick(1);
    engine::Runtime::DestroyImmediate(desktop->View().gameObject());
    Tick(2);
    EXPECT_FALSE(MiProxy::Existing()->IsRewardPending());
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
