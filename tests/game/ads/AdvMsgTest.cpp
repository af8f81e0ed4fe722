#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Log.h"
#include "game/ads/AdvCallBackMsg.h"
#include "game/ads/AdvCallBackMsgName.h"
#include "game/ads/AdvMsg.h"
#include "platform/desktop/host/StandInMediationSdk.h"
#if DEEPISLE_DEBUG_TOOLS
#include "engine/input/Input.h"
#include "game/debug/advTest.h"
#endif
#include "game/net/ServerData.h"
#include "game/net/ServicesSettings.h"
#include "tests/game/ads/AdsFixture.h"

using namespace game;

namespace {

class AdvMsgTest : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ServicesSettings::Reset();
        ServerData::Reset();
        AdvCallBackMsg::Reset();
        sdk = std::make_shared<platform::StandInMediationSdk>();
        sdk->defaultOutcome = {true, 0.005};
    }
    void TearDown() override {
        sdk->Shutdown();
        AdvCallBackMsg::Reset();
        ServerData::Reset();
        AdsFixture::TearDown();
    }
    AdvMsg& Start() {
        AdvMsg* adv = AdvMsg::Instance();
        adv->SetSdk(sdk);
        adv->InitAdv();
        return *adv;
    }
    // Frames of `dt` game seconds, each also leaving the SDK's worker a moment, until `done`.
    bool TickUntil(const std::function<bool()>& done, float dt = 0.05f, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Tick(1, dt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void SetSwitches(bool half, bool full) {
        UAServerData d;
        d.half_screen_advert = half;
        d.full_screen_advert = full;
        ServerData::SetData(d);
    }
    std::shared_ptr<platform::StandInMediationSdk> sdk;
    engine::LogCapture log;
};

}  // namespace

TEST_F(AdvMsgTest, TheServerSwitchesGateEveryInterstitial) {
    StartLevel();
    AdvMsg& adv = Start();
    // The half-screen switch alone lets "nextLevel" through but not "dock"; the full-screen switch
    // lets "dock" through.
    struct Case {
        bool half, full;
        const char* tag;
        bool shown;
    } cases[] = {
        {false, false, "nextLevel", false},
        {true, false, "dock", false},
        {true, false, "nextLevel", true},
        {false, true, "dock", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.half ? " half" : "") + (c.full ? " full" : ""));
        SetSwitches(c.half, c.full);
        log.Clear();
        int calls = 0;
        adv.ShowInterstitial([&] { ++calls; }, c.tag);
        EXPECT_EQ(log.Contains(std::string("ShowInterstitial") + c.tag), c.shown);
        if (!c.shown) {
            // A refused advert must still call back inside the call itself, or the game would wait
            // for an advert that is not coming.
            EXPECT_EQ(calls, 1) << "runs at once";
        }
        TickUntil([&] { return calls > 0; });
        EXPECT_EQ(calls, 1) << "the callback runs exactly once";
    }
}

TEST_F(AdvMsgTest, TheHalfScreenSwitchChoosesTheImagePlacement) {
    StartLevel();
    AdvMsg& adv = Start();
    const std::string image = adv.advPlatformId->_interstitiaId_Img();
    EXPECT_EQ(adv.InterstitialAd.InterstitialId, image) << "the default switches ask for half-screen adverts";
    // Read straight after Start with no frame between, so the load was requested during InitAdv.
    EXPECT_GE(sdk->LoadCount(image), 1);
    EXPECT_EQ(sdk->LastExtras(image).at("UseRewardedVideoAsInterstitial"), "0");
}

TEST_F(AdvMsgTest, SdkCallbacksTouchNothingUntilTheMainLoopRunsThem) {
    StartLevel();
    sdk->defaultOutcome = {true, 0.0};
    AdvMsg& adv = Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker has answered every load
    // No frame has run since the answers came, so the load must still count as under way.
    EXPECT_TRUE(adv.rewarderVideoAd.callbackListener->IsLoadOn);
    EXPECT_TRUE(AdvCallBackMsgName::callBackList.empty());
    ASSERT_TRUE(TickUntil([&] { return !adv.rewarderVideoAd.callbackListener->IsLoadOn; }));
    EXPECT_TRUE(adv.RewarderVideoAdvHasReady());
}

TEST_F(AdvMsgTest, TwoFailedLoadsInARowLeaveOneRetry) {
    StartLevel();
    AdvMsg& adv = Start();
    const std::string placement = adv.rewarderVideoAd.rewarderVideoId;
    ASSERT_TRUE(TickUntil([&] { return log.Contains("LoadRewardVideoAd in 900s"); }));
    sdk->Script(placement, {{false, 0.001}, {false, 0.001}});
    const int before = sdk->LoadCount(placement);
    adv.LoadRewardedVideoAdv();
    adv.LoadRewardedVideoAdv();
    // Both failures answered and run on the main loop.
    ASSERT_TRUE(TickUntil([&] { return log.Contains("LoadRewardVideoAd in 10s"); }, 0.001f));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Tick(10, 0.001f);
    EXPECT_EQ(log.Count("LoadRewardVideoAd in 10s"), 1u);
    EXPECT_EQ(sdk->LoadCount(placement), before + 2);
    EXPECT_TRUE(AdvCallBackMsg::Instance()->IsInvoking(AdvCallBackMsg::kLoadRewardVideoAd));
    Tick(195, 0.05f);
    EXPECT_EQ(sdk->LoadCount(placement), before + 2) << "not before ten seconds";
    Tick(10, 0.05f);
    EXPECT_EQ(sdk->LoadCount(placement), before + 3) << "one retry, not two";
}

#if DEEPISLE_DEBUG_TOOLS
// The test scenes' "展示原生" button asks the wrapper for its native advert.
TEST_F(AdvMsgTest, TheAdvTestButtonShowsTheNativeAdvert) {
    StartLevel();
    AdvMsg& adv = Start();
    adv.SetIsLoadFinishShowOnOff(true);
    ASSERT_TRUE(TickUntil([&] { return !adv.nativeAd.nativeCallbackListener->isLoad; }));
    const size_t shownBefore = sink->Count("adjust", "native_shown");
    advTest::OnPress();
    ASSERT_TRUE(TickUntil([&] { return sink->Count("adjust", "native_shown") > shownBefore; }));
    const auto layout = adv.NativeLayout();
    EXPECT_EQ(layout["frame"]["y"], engine::Input::GetScreenSize().y - adv.nativeAd_Height()) << "at the bottom";
}
#endif

TEST_F(AdvMsgTest, ANativeAskedForBeforeItLoadsShowsWhereItWasAsked) {
    StartLevel();
    sdk->defaultOutcome = {false, 0.001};  // nothing loads at start
    AdvMsg& adv = Start();
    adv.SetIsLoadFinishShowOnOff(true);
    // Lets the failure of the start-up load be handled first, so the success scripted next is left
    // for a later load.
    TickUntil([&] { return !adv.nativeAd.nativeCallbackListener->isLoad; });
    const size_t shownBefore = sink->Count("adjust", "native_shown");
    sdk->Script(adv.nativeAd.nativeId, {{true, 0.01}});
    adv.ShowNativeAd(120, 340);
    // Nothing is loaded yet, so the request is only remembered, and no impression is counted until
    // the load succeeds.
    EXPECT_TRUE(adv.nativeAd.nativeCallbackListener->isLoadFinishShow);
    EXPECT_EQ(sink->Count("adjust", "native_shown"), shownBefore);
    ASSERT_TRUE(TickUntil([&] { return sink->Count("adjust", "native_shown") > shownBefore; }));
    const auto layout = adv.NativeLayout();
    EXPECT_EQ(layout["frame"]["x"], 120);
    EXPECT_EQ(layout["frame"]["y"], 340);
    EXPECT_EQ(layout["cta"]["background"], "#ff21bcab");
    // The wish is used up by the showing, so a later load does not show the advert again.
    EXPECT_FALSE(adv.nativeAd.nativeCallbackListener->isLoadFinishShow);
}
