// The advert flow against a host that answers only when told to: half-screen adverts from the
// second island on, each after the interstitial interval of play, never in the passage or over a
// screen that holds the player; a rewarded answer that comes after the game gave up pays nobody, least of all the next
// request.
#include "AdsFixture.h"
#include "game/ads/MiProxy.h"
#include "game/ads/NativeAdFeed.h"
#include "game/flow/GameController.h"
#include "game/net/ModalBlock.h"

using namespace game;
using adstest::AdsFixture;

TEST_F(AdsFixture, HalfScreenAdvertsWaitOutTheIntervalFromTheSecondIslandOnAndNeverInThePassage) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    struct Case {
        const char* name;
        int indexLevel;
        bool passage, modal;
        size_t requests;  // once the interval after the island's start has passed
    } cases[] = {
        {"second island", 1, false, false, 1},
        {"tenth island", 9, false, false, 1},
        {"first island", 0, false, false, 0},
        {"the passage from the first island (the record already says the second)", 1, true, false, 0},
        {"a compliance screen up", 1, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveDataManager::GetSaveGameData().indexLevel = c.indexLevel;
        StartLevel();
        host->ClearCalls();
        const float interval = AdController::Instance()->minTimeToShowInterstitialAd;
        const int intervalTicks = static_cast<int>(interval / 0.05f) + 20;
        GameController* game = nullptr;
        if (c.passage) {
            game = &rt.scenes().GetActiveScene()->CreateObject("GameController").AddComponent<GameController>();
            game->isSkipLevel = true;
        }
        if (c.modal) ModalBlock::Push();
        // The dock's close arms the next one, but not on arrival: none before the interval is out.
        bridge().PostMessage("MiProxy", "_InterstitialClose");
        Tick(30);  // 1.5 s
        EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), 0u) << "nothing on arrival";
        Tick(intervalTicks);
        EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), c.requests);
        // A close does not bring the next one at once either.
        bridge().PostMessage("MiProxy", "_HalfInterstitialClose");
        Tick(60);
        EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), c.requests) << "a close waits out the interval";
        // Once the screen is gone or the next island has loaded, the armed request follows in time.
        if (c.modal) ModalBlock::Pop();
        if (game) game->isSkipLevel = false;
        Tick(intervalTicks);
        if (c.indexLevel != 0) EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), c.requests + 1);
        else EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), 0u);
        ModalBlock::Reset();
    }
}

TEST_F(AdsFixture, ALateRewardedAnswerPaysNeitherItsOwnRequestNorTheNext) {
    host->SetAdvertEnd(platform::AdvertEnd::Silent);
    StartLevel();
    struct Case {
        const char* name;
        const char* late;   // the host's late answer to the given-up request
        float secondsLate;  // how long after giving up the next request is made
        int paidNew;        // what the next request is paid once its own answer comes
    } cases[] = {
        {"a late completion", "_rewardVideoComplete", 1.0f, 1},
        {"a late error", "_rewardVideoError", 1.0f, 1},
        {"no late answer at all, for longer than a video shows", nullptr, 200.0f, 1},
    };
    engine::GameObject& asker = rt.scenes().Survivors().CreateObject("Asker");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MiProxy* proxy = MiProxy::getInstance();
        int oldAnswers = 0, oldPaid = 0, newAnswers = 0, newPaid = 0;
        proxy->ShowRewardedVideo(asker, [&](bool earned) {
            ++oldAnswers;
            oldPaid += earned;
        });
        const uint64_t oldId = proxy->PendingRewardId();
        Tick(static_cast<int>((MiProxy::kRewardAnswerSeconds + 1) / 0.05));
        EXPECT_EQ(oldAnswers, 1) << "given up: the asker hears a failure";
        EXPECT_EQ(oldPaid, 0);
        Tick(static_cast<int>(c.secondsLate / 0.05));
        proxy->ShowRewardedVideo(asker, [&](bool earned) {
            ++newAnswers;
            newPaid += earned;
        });
        EXPECT_NE(proxy->PendingRewardId(), oldId);
        if (c.late) {
            bridge().PostMessage("MiProxy", c.late);
            Tick(2);
            EXPECT_EQ(newAnswers, 0) << "the late answer was the old request's";
            EXPECT_TRUE(proxy->IsRewardPending());
        }
        bridge().PostMessage("MiProxy", "_RewardShow");
        bridge().PostMessage("MiProxy", "_rewardVideoComplete");
        Tick(2);
        EXPECT_EQ(newAnswers, 1);
        EXPECT_EQ(newPaid, c.paidNew);
        EXPECT_EQ(oldAnswers, 1);
        EXPECT_EQ(oldPaid, 0);
        EXPECT_EQ(proxy->GivenUpRewards(), 0u);
    }
}

TEST_F(AdsFixture, TheStandInHostClosesOnlyTheBannerItShowed) {
    StartLevel();
    MiProxy* proxy = MiProxy::getInstance();
    proxy->CloseBanner();  // whatever the level start put up
    Tick(2);
    sink->entries.clear();
    // The banner activity's banner is up; the proxy's never was.
    auto activity = rt.Module<engine::HostBridge>().CallStaticObject(platform::StandInHost::kBannerActivityClass,
                                                                     "GetInstance", NativeAdFeed::kBannerGetInstance);
    ASSERT_TRUE(activity);
    rt.Module<engine::HostBridge>().Call(*activity, "ShowBanner", "()V");
    rt.Module<engine::HostBridge>().Release(*activity);
    proxy->CloseBanner();
    Tick(2);
    EXPECT_EQ(sink->Count("umen", "banner_close"), 0u);
    proxy->ShowBanner();
    Tick(2);
    proxy->CloseBanner();
    Tick(2);
    EXPECT_EQ(sink->Count("umen", "banner_close"), 1u);
}
