// Cohort start-up on a real store: a cohort with a variant, the re-apply path, an app update, no
// cohort, a cohort without a variant, and the authored variants themselves.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/AdController.h"
#include "game/flow/ABManager.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSettings.h"
#include "game/flow/RemoteManager.h"
#include "game/flow/StoreKeys.h"
#include "platform/desktop/host/ScriptedHost.h"

using namespace game;

namespace {

class ABManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        host = std::make_shared<platform::ScriptedHost>();
        rt.Module<engine::HostBridge>().SetHost(host);
        rt.scenes().RegisterScene(1, "Level_1", [](engine::Scene& s) {
            engine::GameObject& settings = s.CreateObject("GameSettings");
            settings.AddComponent<GameSettings>().data = GameContent::Balance();
            settings.AddComponent<ABSettings>().ApplyAuthored();
            s.CreateObject("AdController").AddComponent<AdController>();
            s.CreateObject("ABManager").AddComponent<ABManager>().ABVersions =
                ABVersion::LoadAll(ABVersion::DefaultPath());
        });
    }
    void TearDown() override {
        rt.Quit();
        engine::Prefs::Bind(nullptr);
    }
    // One start of the app on this device.
    void Run(const std::string& appVersion, const std::string& cohort) {
        host->SetAppInfo({"com.deepisle.mine", appVersion, 1});
        host->SetCohort(cohort);
        rt.scenes().LoadSceneNow(1);
    }
    std::string Stored(const char* key) { return engine::Prefs::GetString(key, "<none>"); }

    engine::Runtime rt;
    std::unique_ptr<engine::PrefsStore> store;
    std::shared_ptr<platform::ScriptedHost> host;
};

}  // namespace

TEST_F(ABManagerTest, ACohortsVariantRunsThenIsReappliedThenTakenAfreshAfterAnUpdate) {
    // Kept for two checks: it must differ from 18, or the price check would pass with no variant
    // applied, and it must come back once the player leaves the cohort.
    const int32_t authoredFirstPump = GameContent::Balance().oilPumpCosts.OilPumpCosts[0];
    {
        // Each start has its own capture, so a line logged by an earlier start cannot satisfy or
        // spoil a later check.
        engine::LogCapture log;
        Run("1.0.0", "pump_by_video");
        EXPECT_TRUE(ABSettings::IsPumpMineReworded());
        EXPECT_EQ(GameSettings::Data().oilPumpCosts.OilPumpCosts[0], 18);
        EXPECT_NE(authoredFirstPump, 18);
        EXPECT_EQ(Stored(StoreKeys::ABVersion), "pump_by_video");
        EXPECT_EQ(Stored(StoreKeys::AppVersion), "1.0.0");
        EXPECT_TRUE(log.Contains("cohort pump_by_video takes its variant"));
    }
    {
        engine::LogCapture log;
        Run("1.0.0", "pump_by_video");  // a fresh scene: its flags start as authored
        // The scene is new, so a true flag means the variant was applied again. The log check
        // below then tells which of the two paths did it.
        EXPECT_TRUE(ABSettings::IsPumpMineReworded()) << "re-applied";
        EXPECT_EQ(GameSettings::Data().oilPumpCosts.OilPumpCosts[0], 18);
        EXPECT_FALSE(log.Contains("takes its variant")) << "the stored cohort was re-applied, not taken afresh";
    }
    {
        engine::LogCapture log;
        Run("1.1.0", "pump_by_video");
        EXPECT_TRUE(log.Contains("cohort pump_by_video takes its variant")) << "an app update takes the cohort afresh";
        EXPECT_TRUE(ABSettings::IsPumpMineReworded());
        EXPECT_EQ(Stored(StoreKeys::AppVersion), "1.1.0");
    }
    {
        engine::LogCapture log;
        // The app version is unchanged here, so the new cohort name alone is enough to take a
        // variant. The pump flag and price are back at their authored values because the scene was
        // rebuilt, not because anything was undone.
        Run("1.1.0", "silent_start");  // the publisher moved the player
        EXPECT_TRUE(log.Contains("cohort silent_start takes its variant"));
        EXPECT_FALSE(ABSettings::IsSound());
        EXPECT_FALSE(ABSettings::IsPumpMineReworded());
        EXPECT_EQ(GameSettings::Data().oilPumpCosts.OilPumpCosts[0], authoredFirstPump);
        EXPECT_EQ(Stored(StoreKeys::ABVersion), "silent_start");
    }
}

TEST_F(ABManagerTest, NoCohortAppliesNothingAndLeavesTheStoredCohort) {
    // Puts the device in the state of a player who had a cohort under an older app version.
    engine::Prefs::SetString(StoreKeys::ABVersion, "interstitial_60");
    engine::Prefs::SetString(StoreKeys::AppVersion, "0.9.0");
    Run("1.0.0", "");
    // The stored cohort would have set 60; 30 shows that it is not applied when the host reports
    // none.
    EXPECT_EQ(AdController::Instance()->minTimeToShowInterstitialAd, 30.0f);
    EXPECT_TRUE(ABSettings::IsSound()) << "the scene's authored values run";
    EXPECT_EQ(Stored(StoreKeys::ABVersion), "interstitial_60");
    // The app version is recorded even when there is no cohort to store with it.
    EXPECT_EQ(Stored(StoreKeys::AppVersion), "1.0.0");

    // The same start without a stored cohort: the key must stay absent, not appear with an empty
    // value.
    engine::Prefs::DeleteKey(StoreKeys::ABVersion);
    Run("1.0.0", "");
    EXPECT_EQ(Stored(StoreKeys::ABVersion), "<none>") << "no cohort writes no cohort";
}

TEST_F(ABManagerTest, AB4SixtyFixesBothInterstitialIntervals) {
    Run("1.0.0", "interstitial_60");
    // Minimum and maximum become equal, so no spread is left between them.
    EXPECT_EQ(AdController::Instance()->minTimeToShowInterstitialAd, 60.0f);
    EXPECT_EQ(AdController::Instance()->maxTimeToShowInterstitialAd, 60.0f);
}

TEST_F(ABManagerTest, ACohortWithoutAVariantIsStoredAndChangesNothing) {
    // The name matches no authored variant. It is stored all the same, while the reward flag and
    // the ad interval keep their authored values.
    Run("1.0.0", "nobody_authored_this");
    EXPECT_EQ(Stored(StoreKeys::ABVersion), "nobody_authored_this");
    EXPECT_TRUE(ABSettings::IsReward());
    EXPECT_EQ(AdController::Instance()->minTimeToShowInterstitialAd, 30.0f);
}

TEST_F(ABManagerTest, TheControlCohortSetsItsIntervalAndRewardButtons) {
    Run("1.0.0", "no_reward_buttons");
    // Rewards are on in the authored scene values, so a false here can only come from the variant.
    EXPECT_FALSE(ABSettings::IsReward());
    EXPECT_EQ(AdController::Instance()->maxTimeToShowInterstitialAd, 45.0f);
}

TEST(ABVersionTest, TheAuthoredVariantsAllLoadAndABadOneIsLeftOutWhole) {
    GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    {
        engine::LogCapture log;
        const auto versions = ABVersion::LoadAll(ABVersion::DefaultPath());
        // A variant added to or removed from the authored file has to be matched here.
        EXPECT_EQ(versions.size(), 7u);
        EXPECT_EQ(log.Count("Cohorts"), 0u);
    }
    engine::LogCapture log;
    // In "half" the first substitution is good and the second has a text where a number belongs;
    // the whole variant is dropped so that no cohort runs half applied. "typo" names an unknown
    // kind, "prices" carries an empty price list, and only "fine" should survive.
    const auto versions = ABVersion::FromJson(engine::json::Json::parse(R"({"versions":[
        {"version":"half","substitutions":[{"kind":"AB3","isSounds":false},{"kind":"AB4","fixedTimeRepeatShowInterstitial":"60"}]},
        {"version":"typo","substitutions":[{"kind":"AB9"}]},
        {"version":"prices","substitutions":[{"kind":"AB2","IsPumpMineReworded":true,"newCost":{"OilPumpCosts":[]}}]},
        {"version":"fine","substitutions":[{"kind":"AB1","IsCheckInternetConnection":true}]}]})"));
    // An assert, because the next line indexes the first entry.
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].version, "fine");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "variant half"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown kind AB9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "variant prices"));
}

TEST(RemoteManagerTest, TheFetchCompletesWithTheDefaultsOnTheNextFrame) {
    engine::Runtime rt;
    RemoteManager& remote = rt.scenes().CreateScene("Level_1").CreateObject("ABManager").AddComponent<RemoteManager>();
    engine::LogCapture log;
    // The fetch finishes within these frames with no host set and no answer from outside.
    rt.Tick(0.02f);
    rt.Tick(0.02f);
    EXPECT_TRUE(remote.fetchCompleted);
    EXPECT_TRUE(log.Contains("No settings loaded this session; using default values."));
}
