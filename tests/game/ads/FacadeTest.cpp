// The ad facade's timers and rate-app step, the channel's settings, and the cross-promotion card.
#include "AdsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/CrossPromoManager.h"
#include "game/ads/DitchMsg.h"
#include "game/ads/MiProxy.h"
#include "game/ads/PellumSauce.h"

using namespace game;
using adstest::AdsFixture;

// Follows the rate-app step from waiting to done. It needs both an improvement and enough time,
// and it leaves a saved key that makes later levels start with interstitials.
TEST_F(AdsFixture, TheLevelStartSetsUpTheBannerAndWaitsToRateTheAppOnce) {
    StartLevel();
    AdController* ads = AdController::Instance();
    EXPECT_EQ(host->CountCalls("InitBannerAd"), 1u);
    EXPECT_TRUE(host->BannerShown());
    EXPECT_EQ(ads->nextAd, AdShow::RateApp) << "this device never passed the rate-app step";
    AdController::SetIsSomethingImproved(true);
    EXPECT_FALSE(ads->isShowRateApp) << "too early";
    // Moves the timer directly instead of ticking through the wait. The improvement reported
    // earlier still counts once the time has passed.
    ads->timer = ads->timeToShowRateApp + 0.01f;
    Tick(1);
    EXPECT_TRUE(ads->isRateAppTimePassed);
    EXPECT_TRUE(ads->isShowRateApp);
    Tick(70);  // 3.5 s of real time
    EXPECT_EQ(ads->nextAd, AdShow::Interstitial);
    EXPECT_EQ(engine::Prefs::GetString(AdController::adData), "RateApp is showed");

    // Scene 2 builds its own controller, so Instance() is asked again and the choice can only come
    // from the saved key.
    StartLevel(2);
    EXPECT_EQ(AdController::Instance()->nextAd, AdShow::Interstitial) << "the key outlives the scene";
}

TEST_F(AdsFixture, TheRateAppStepIsForcedLateButNeverAfterTheVoyageBegan) {
    StartLevel();
    AdController* ads = AdController::Instance();
    ads->timer = ads->timeToShowRateApp + 1.0f;
    Tick(1);
    ASSERT_TRUE(ads->isRateAppTimePassed);
    // This flag holds the step back even when the forced time is over: 100 frames, 5 s, change
    // nothing and write no key.
    AdController::IsNextLevelLoad = true;
    ads->timer = ads->timeToForciblyShowRateApp + 1.0f;
    Tick(100);
    EXPECT_FALSE(ads->isShowRateApp);
    EXPECT_FALSE(engine::Prefs::HasKey(AdController::adData));
    AdController::IsNextLevelLoad = false;
    // With the flag cleared, one frame is enough, because the timer is already past the forced
    // limit.
    Tick(1);
    EXPECT_TRUE(ads->isShowRateApp) << "forced once the long wait has passed";
}

TEST_F(AdsFixture, TheInterstitialTimerMarksItsTimeOnce) {
    // Saved before the level starts, because the controller picks its first advert from this key.
    engine::Prefs::SetString(AdController::adData, "RateApp is showed");
    StartLevel();
    AdController* ads = AdController::Instance();
    ASSERT_EQ(ads->nextAd, AdShow::Interstitial);
    // With the two frames of StartLevel, the timer stands at about 29.1 s here and 31.1 s after
    // the next 40 frames, so the mark falls between them.
    Tick(580);  // 29 s
    EXPECT_FALSE(ads->isInterstitialDoneShow);
    Tick(40);
    EXPECT_TRUE(ads->isInterstitialDoneShow);
}

TEST_F(AdsFixture, TheChannelsSettingsAndTheHostsFields) {
    DitchMsg::Reset();
    auto config = engine::json::Json::parse(
        R"({"com.utility.cfg":{"switchChannel":"xiaomi","appKey":"k1","enable_AntiAddiction":true}})");
    host->LoadConfig(config);
    engine::LogCapture log;
    const DitchMsg& ditch = DitchMsg::Instance();
    EXPECT_EQ(ditch.DitchCfg().ditchName, "xiaomi");
    EXPECT_EQ(ditch.DitchCfg().Title(), "Xiaomi");
    EXPECT_EQ(ditch.DitchCfg().privacyPolicy, PrivacyPolicyType::GPChinese);
    EXPECT_FALSE(ditch.DitchCfg().advInfo.rewardedVideoId.empty());
    EXPECT_TRUE(log.Contains("!===当前渠道xiaomi"));
    EXPECT_FALSE(log.Contains(ditch.DitchCfg().umenKey)) << "keys are never logged";
    EXPECT_EQ(ditch.GetPlatformCfg().switchChannel(), "xiaomi");
    EXPECT_EQ(ditch.GetPlatformCfg().topon_appKey(), "k1");
    EXPECT_TRUE(ditch.GetPlatformCfg().enable_AntiAddiction());
    EXPECT_EQ(ditch.GetPlatformCfg().UM_Key(), "") << "a field the host lacks reads empty";

    const PlatformSettings all = PlatformSettings::Load(PlatformSettings::DefaultPath());
    EXPECT_EQ(all.settingCount(), 2);
    EXPECT_EQ(all.GetSettingByIndex(1).ditchName, "desktop");
    EXPECT_EQ(all.GetSettingByIndex(7).ditchName, "");
    log.Clear();
    EXPECT_EQ(all.GetSettingByName("huawei").packageName, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Err: <getSettingByName>  Parameter Err, Result Is Null"));
    DitchMsg::Reset();
}

TEST_F(AdsFixture, TheCohortComesFromTheHostAndNoneIsEmpty) {
    EXPECT_EQ(PellumSauce::GetPlayerCohort(), "");
    host->SetCohort("control");
    // The second call sees the new value, so the cohort is asked of the host anew and not kept
    // from the first call.
    EXPECT_EQ(PellumSauce::GetPlayerCohort(), "control");
    EXPECT_TRUE(PellumSauce::IsChinaApp());
}

namespace {

// Builds the card under a canvas of its own and returns that canvas, which the scene owns, so a
// test can watch whether it survives.
engine::GameObject& PromoScene(engine::Scene& s) {
    engine::GameObject& canvas = s.CreateObject("CrossPromoCanvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    CrossPromoManager::Build(canvas);
    return canvas;
}

}  // namespace

TEST_F(AdsFixture, TheCrossPromotionIsRemovedOnTheFirstIslandAndInvisibleLater) {
    // The saved level index decides the card's fate, so it is set before the scene is built.
    SaveDataManager::GetSaveGameData().indexLevel = 0;
    // The Ref turns false once its object is destroyed, where a plain reference would dangle.
    engine::Ref<engine::GameObject> first(PromoScene(rt.scenes().CreateScene("Level_1")));
    Tick(2);
    EXPECT_FALSE(first) << "the panel's parent is gone after the first frame";

    SaveDataManager::GetSaveGameData().indexLevel = 3;
    engine::Scene& later = rt.scenes().CreateScene("Level_4");
    PromoScene(later);
    Tick(2);
    CrossPromoManager* promo = CrossPromoManager::Instance();
    ASSERT_NE(promo, nullptr);
    // Later islands keep the card alive but scale it to zero, so Instance() still finds it while
    // nothing is drawn.
    EXPECT_EQ(promo->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(promo->video->transform().localScale(), glm::vec3(0.0f));
    Tick(200);  // 10 s: the check has run and its show step has done nothing
    EXPECT_EQ(promo->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(CrossPromoManager::isShowCrossPromo);
    promo->Hide();
    // Hiding takes some frames; within 20 of them, one second, the object must be inactive.
    Tick(20);
    EXPECT_FALSE(promo->gameObject().activeSelf());
}
