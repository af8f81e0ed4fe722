/*
 * These tests cover the two gestures of the privacy button: a click, which opens the policy page
 * and tells listeners, and a long hold, which raises a separate event that unlocks the debug menu.
 * A recording opener stands in for the browser, so opened pages can be counted. Holds are
 * simulated by a pointer-down followed by frames, and the button measures them in game time. The
 * opener, the settings and the click event are static and are restored after each fixture test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/RectTransform.h"
#include "engine/web/UrlOpener.h"
#include "game/debug/DebugController.h"
#include "game/flow/SaveDataManager.h"
#include "game/net/PrivacyPolicyButton.h"
#include "game/net/ServicesSettings.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;

namespace {

class PrivacyPolicyButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServicesSettings::Reset();
        ServicesSettings::Load(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "settings" / "services.json");
        engine::UrlOpener::Install(opener);
        engine::GameObject& go = net.rt.scenes().Survivors().CreateObject("Privacy");
        go.AddComponent<engine::RectTransform>();
        button = engine::Ref<PrivacyPolicyButton>(go.AddComponent<PrivacyPolicyButton>());
        button->OnPressedButtonTimeEnd.Add([this] { ++holds; });
        // The click event belongs to the class, not to this button, so its listener would outlive
        // the test. The id is kept for TearDown to remove it; the hold event above needs no such
        // step.
        clickedId = PrivacyPolicyButton::buttonClicked.Add([this] { ++clicks; });
    }
    void TearDown() override {
        PrivacyPolicyButton::buttonClicked.Remove(clickedId);
        engine::UrlOpener::Install(nullptr);
        ServicesSettings::Reset();
    }
    // Presses and lets time pass in tenths of a second but does not release; the caller decides
    // how the hold ends.
    void Hold(float seconds) {
        button->OnPointerDown({});
        for (float t = 0; t < seconds; t += 0.1f) net.rt.Tick(0.1f);
    }

    nettest::NetRuntime net;
    std::shared_ptr<engine::RecordingUrlOpener> opener = std::make_shared<engine::RecordingUrlOpener>();
    engine::Ref<PrivacyPolicyButton> button;
    int holds = 0, clicks = 0, clickedId = 0;
};

}  // namespace

TEST_F(PrivacyPolicyButtonTest, AClickOpensThePageAndTellsListeners) {
    button->OnPointerClick({});
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], ServicesSettings::Current().privacyPolicyHost + "/privacy-policy?app=Quarvel");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(net.log.Contains("Custom log show gdpr"));
    // Where GDPR applies, a click still reaches listeners but opens no page: clicks goes to 2
    // while the opened count stays at 1.
    button->isGDPRApplicable = true;
    button->OnPointerClick({});
    EXPECT_EQ(opener->opened.size(), 1u) << "where GDPR applies the page is not opened";
    EXPECT_EQ(clicks, 2);
}

TEST_F(PrivacyPolicyButtonTest, OnlyAHoldPastTheThresholdRaisesItsEvent) {
    const float threshold = ServicesSettings::Current().privacyHoldSeconds;
    // Half a second short of the threshold leaves room for the 0.1 s steps and their rounding.
    Hold(threshold - 0.5f);
    button->OnPointerUp({});
    net.Steps(60, 0.1f);
    EXPECT_EQ(holds, 0) << "released before the threshold";
    Hold(threshold + 0.3f);
    EXPECT_EQ(holds, 1);
    // The pointer was never lifted, so reaching the threshold itself ends the touch. That is why
    // further frames cannot raise the event again.
    EXPECT_FALSE(button->isButtonTouch);
    net.Steps(60, 0.1f);
    EXPECT_EQ(holds, 1) << "raised once per hold";
    button->OnPointerClick({});
    EXPECT_EQ(opener->opened.size(), 1u) << "a click after a long hold still opens the page";
    button->OnPointerDown({});
    // Leaving the button cancels the hold just as a release does, even though no pointer-up
    // arrives.
    button->OnPointerExit();
    net.Steps(60, 0.1f);
    EXPECT_EQ(holds, 1) << "leaving the button ends the hold";
}

// The opener accepts https alone. A refused address returns false and is not recorded, so one
// entry remains after four calls.
TEST(UrlOpenerTest, OnlyHttpsPagesAreOpened) {
    engine::RecordingUrlOpener r;
    EXPECT_TRUE(r.Open("https://www.deepisle-games.example/privacy-policy?app=Quarvel"));
    EXPECT_FALSE(r.Open("http://www.deepisle-games.example/privacy-policy"));
    EXPECT_FALSE(r.Open("file:///etc/passwd"));
    EXPECT_FALSE(r.Open("javascript:alert(1)"));
    EXPECT_EQ(r.opened.size(), 1u);
}

// Uses the button as the game screen builds it, with a debug entry under the same canvas, to check
// that a hold really reaches the saved debug flag.
TEST(PrivacyPolicyButtonScreenTest, AHoldOnTheGameScreensButtonUnlocksTheDebugMenu) {
    nettest::NetRuntime net;
    game::SaveDataManager::ResetCaches();
    engine::GameObject& canvas = net.rt.scenes().Survivors().CreateObject("GameCanvas");
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& entry = engine::GameObject::Create("DebugController", &canvas.transform());
    entry.AddComponent<DebugController>();
    PrivacyPolicyButton& button = PrivacyPolicyButton::Build(canvas);
    // The flag starts off, so finding it on later can only come from the hold.
    EXPECT_FALSE(SaveDataManager::GetSaveGameData().isOpenDebug);
    button.OnPointerDown({});
    // Fifty frames of 0.1 s make a hold of five seconds.
    for (int i = 0; i < 50; ++i) net.rt.Tick(0.1f);
    EXPECT_TRUE(SaveDataManager::GetSaveGameData().isOpenDebug);
    game::SaveDataManager::ResetCaches();
}
