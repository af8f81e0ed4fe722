// Interstitials through the channel bridge: the dock's, the half-screen ones from the second island
// on, each after the interstitial interval, their milestones across runs, and the first island's
// native interstitial.
#include <filesystem>

#include "AdsFixture.h"
#include "game/ads/MiProxy.h"
#include "game/ads/NativeInterstitial.h"
#include "game/flow/StoreKeys.h"

using namespace game;
using adstest::AdsFixture;

TEST_F(AdsFixture, ThePassageWaitsForTheDocksInterstitialToCloseAndHalfScreenAdvertsKeepTheirInterval) {
    SaveDataManager::GetSaveGameData().indexLevel = 1;  // the second island
    StartLevel();
    int sailed = 0;
    AdController::Instance()->ShowInterstitialAd([&] { ++sailed; }, false, "dock");
    EXPECT_EQ(sailed, 0) << "the voyage never starts under the advert";
    EXPECT_EQ(host->CountCalls("ShowInterstial"), 1u);
    AdController::Instance()->ShowInterstitialAd([&] { ++sailed; }, false, "dock");
    EXPECT_EQ(host->CountCalls("ShowInterstial"), 1u) << "a second press while it is up asks for nothing";
    Tick(1);  // the close arrives
    EXPECT_EQ(sailed, 1) << "the passage, once";
    Tick(30);  // 1.5 s
    EXPECT_EQ(sailed, 1);
    EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), 0u) << "one advert per passage";
    const float interval = AdController::Instance()->minTimeToShowInterstitialAd;
    Tick(static_cast<int>(interval / 0.05f) + 20);
    EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), 1u);
    // Two minutes of play with the host closing each one at once: one per interval, no more.
    Tick(static_cast<int>(120.0f / 0.05f));
    const size_t most = static_cast<size_t>(120.0f / interval) + 1;
    EXPECT_GE(host->CountCalls("ShowHalfInterstial"), 2u);
    EXPECT_LE(host->CountCalls("ShowHalfInterstial"), most) << "never more than one an interval";
}

TEST_F(AdsFixture, ThePassageGoesAheadWhenTheHostShowsNoInterstitial) {
    struct Case {
        const char* name;
        platform::AdvertEnd end;
        int still, by;  // frames of 0.05 s it still waits, and by which the passage has gone
    } cases[] = {
        {"no fill: its load alone answers", platform::AdvertEnd::Error, 0, 1},
        {"a host that never answers", platform::AdvertEnd::Silent,
         static_cast<int>(AdController::kInterstitialAnswerSeconds / 0.05) - 2,
         static_cast<int>(AdController::kInterstitialAnswerSeconds / 0.05) + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->SetAdvertEnd(c.end);
        StartLevel();
        int sailed = 0;
        AdController::Instance()->ShowInterstitialAd([&] { ++sailed; }, false, "dock");
        Tick(c.still);
        EXPECT_EQ(sailed, 0);
        Tick(c.by - c.still);
        EXPECT_EQ(sailed, 1);
    }
}

TEST_F(AdsFixture, TheFirstIslandNeverAsksForAHalfScreenAdvert) {
    SaveDataManager::GetSaveGameData().indexLevel = 0;
    StartLevel();
    AdController::Instance()->ShowInterstitialAd({}, false, "dock");
    bridge().PostMessage("MiProxy", "_InterstitialClose");
    Tick(200);
    EXPECT_EQ(host->CountCalls("ShowHalfInterstial"), 0u);
    EXPECT_TRUE(MiProxy::Existing()->canShowInter);
}

TEST_F(AdsFixture, HostCallbacksReachTheirAnalyticsEvents) {
    StartLevel();
    sink->entries.clear();
    for (const char* m :
         {"_BannerClick", "_InterstitialClick", "_Rewardclick", "_NativeClick", "_HalfInterstitialLoad"})
        bridge().PostMessage("MiProxy", m);
    Tick(1);
    EXPECT_EQ(sink->Names("umen"),
              (std::vector<std::string>{"banner_click", "iv_click", "rv_click", "native_click", "iv_load"}));
    EXPECT_EQ(sink->Names("adjust"), (std::vector<std::string>{"banner_click", "fs_click", "rv_click"}));
    for (const auto& e : sink->entries) {
        if (e.sink == "adjust") {
            EXPECT_EQ(e.token.size(), 6u) << e.name << " goes with its token";
        }
    }
}

TEST_F(AdsFixture, TheNativeInterstitialShowsAMinuteIntoTheFirstIslandUnlessThePlayerLeaves) {
    StartLevel(1);
    ASSERT_NE(MiProxy::Existing(), nullptr);
    Tick(1100);  // 55 s
    EXPECT_EQ(host->CountCalls("ShowAd"), 0u);
    Tick(120);
    EXPECT_EQ(host->CountCalls("ShowAd"), 1u);
    EXPECT_EQ(host->CountCalls("CloseBannerAd"), 1u) << "the proxy's banner closes";
    EXPECT_EQ(host->CountCalls("CloseBanner"), 1u) << "and the banner activity's";

    // Clearing the recorded calls lets the second half expect zero. Its 400 frames are 20 s on the
    // first island, and the 1200 after the move add 60 s, so a timer left running would pass its
    // minute.
    host->ClearCalls();
    StartLevel(1);
    Tick(400);
    StartLevel(2);
    Tick(1200);
    EXPECT_EQ(host->CountCalls("ShowAd"), 0u) << "leaving the first island cancels it";
}

TEST(InterstitialMilestonesTest, CountedAcrossRunsOnTheRealStore) {
    const auto dir = std::filesystem::temp_directory_path() / "deepisle_ads_milestones";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    AdjustConstants::Reset();
    auto sink = std::make_shared<RecordingSink>();
    AdjustWrapper::SetSink(sink);
    // Ten interstitials shown over four runs of the app.
    for (int shownThisRun : {2, 1, 4, 3}) {
        std::string error;
        auto store = engine::PrefsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        engine::Prefs::Bind(store.get());
        {
            engine::Runtime rt;
            rt.Module<engine::HostBridge>().SetHost(std::make_shared<platform::ScriptedHost>());
            MiProxy::getInstance();
            for (int i = 0; i < shownThisRun; ++i)
                rt.Module<engine::HostBridge>().PostMessage("MiProxy", "_InterstitialShow");
            rt.Tick(0.02f);
            rt.Quit();
        }
        engine::Prefs::Bind(nullptr);
    }
    for (const char* milestone : {"IV_shown_3", "IV_shown_5", "IV_shown_7", "IV_shown_10"})
        EXPECT_EQ(sink->Count("adjust", milestone), 1u) << milestone;
    EXPECT_EQ(sink->Count("adjust", "iv_shown"), 10u);
    AdjustWrapper::Reset();
    std::filesystem::remove_all(dir);
}
