// The cohort flags: the live scene's values through the statics, the defaults with no scene up,
// and the scene values authored as data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameContent.h"

using namespace game;

TEST(ABSettingsTest, StaticsReadTheDefaultsUntilALevelSceneIsUpThenItsFlags) {
    engine::Runtime rt;
    // With no live component the getters fall back to fixed defaults: vibration on, reward and
    // sound off. They are not the shipped scene values, which turn reward and sound on.
    EXPECT_FALSE(ABSettings::IsReward());
    EXPECT_TRUE(ABSettings::IsVibration());
    EXPECT_FALSE(ABSettings::IsSound());
    ABSettings::IsReward(true);  // no scene: dropped
    EXPECT_FALSE(ABSettings::IsReward());

    engine::Scene& scene = rt.scenes().CreateScene("Level_1");
    ABSettings& live = scene.CreateObject("ABSettings").AddComponent<ABSettings>();
    // Tests both directions: a member written on the component is seen through the static getter,
    // and a static setter writes to the component's member.
    live.isPumpBuyCredit = true;
    EXPECT_TRUE(ABSettings::IsPumpBuyCredit());
    ABSettings::IsCheckInternetConnection(true);
    EXPECT_TRUE(live.isCheckInternetConnection);
    ABSettings::IsVibration(false);
    EXPECT_FALSE(live.isVibrationEnabled);
}

TEST(ABSettingsTest, AuthoredValuesApplyAndABadMemberKeepsItsFlag) {
    const auto dir = std::filesystem::temp_directory_path() / "deepisle_absettings_test";
    std::filesystem::create_directories(dir / "settings");
    // The stream is a temporary destroyed at the end of this statement, so the file is written and
    // closed before ApplyAuthored reads it.
    std::ofstream(dir / "settings" / "ab_settings.json")
        << R"({"_why":"note","isSound":true,"isReward":"yes","isMoreBoosters":true,"isFlying":true})";
    GameContent::SetDirectory(dir);
    engine::Runtime rt;
    ABSettings& live = rt.scenes().CreateScene("Level_1").CreateObject("ABSettings").AddComponent<ABSettings>();
    engine::LogCapture log;
    live.ApplyAuthored();
    EXPECT_TRUE(live.isSound);
    EXPECT_TRUE(live.isMoreBoosters);
    // One bad member does not reject the file: this flag keeps its default while its neighbours
    // are applied, and the unknown name is only warned about.
    EXPECT_FALSE(live.isReward) << "a text is not a flag";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "isReward"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "isFlying"));
    // The content directory is shared by the whole process, so it is put back before the temporary
    // one is removed.
    GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    std::filesystem::remove_all(dir);
}

TEST(ABSettingsTest, TheShippedSceneValuesOfferRewardsAndSound) {
    GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
    engine::Runtime rt;
    ABSettings& live = rt.scenes().CreateScene("Level_1").CreateObject("ABSettings").AddComponent<ABSettings>();
    engine::LogCapture log;
    live.ApplyAuthored();
    // No line about these settings means that no shipped member was refused or unknown.
    EXPECT_EQ(log.Count("ABSettings"), 0u);
    EXPECT_TRUE(ABSettings::IsReward());
    EXPECT_TRUE(ABSettings::IsSound());
    EXPECT_TRUE(ABSettings::IsVibration());
    EXPECT_FALSE(ABSettings::IsPumpFreeMine());
}
