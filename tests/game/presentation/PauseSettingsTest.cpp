// The pause menu freezes the world and gives it back as it was; the settings card switches sound,
// vibration and language at once and remembers each.
#include <filesystem>

#include "PresentationFixture.h"
#include "engine/core/Time.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "game/flow/InventoryController.h"
#include "game/flow/StoreKeys.h"
#include "game/presentation/ButtonSounds.h"
#include "game/presentation/GemFlight.h"
#include "game/presentation/PausePanel.h"
#include "game/presentation/PresentationParts.h"
#include "game/presentation/SettingsPanel.h"

namespace {

// Runs on the base fixture's statics, where sound starts on and vibration off, and adds real
// locale texts and the whole presentation. Each test steps first, then reaches the panels through
// their Instance() calls or the scene, not through pointers kept from the build.
class PauseSettingsTest : public PresentationFixture {
protected:
    PauseSettingsTest() {
        localization.LoadDirectory(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "locale");
        engine::Runtime::BuildScope scope;
        game::BuildPresentation(scene(), nullptr, 5.0f, 20.0f);
    }
    // The time scale is static, so it outlives the runtime. A test here ends at 0.5, and without
    // this reset the next test in the same process would run at half pace.
    ~PauseSettingsTest() override { engine::Time::SetTimeScale(1.0f); }
    // Presses the named button under `root` as a tap would.
    bool Press(engine::GameObject& root, const std::string& name) {
        // The first button with a matching name wins, so callers pass the narrowest root they can:
        // the canvas for PauseButton, the panel for Resume.
        for (auto* button : root.GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject().name() == name) return button->Click();
        // A missing name is recorded without stopping the test, and the false returned then also
        // fails the caller's EXPECT_TRUE.
        ADD_FAILURE() << "no button " << name;
        return false;
    }
    // Being a member of the derived class, it is destroyed before the base destructor takes the
    // runtime down.
    engine::Localization localization;
};

}  // namespace

TEST_F(PauseSettingsTest, PausingFreezesTheWorldAndResumeGivesItsPaceBack) {
    Step(0.1f);
    // Any value other than 1 works here: a resume that simply wrote 1 would pass at normal pace
    // but fail the 0.5 check below.
    engine::Time::SetTimeScale(0.5f);  // a booster's slow motion, say
    auto* pause = game::PausePanel::Instance();
    ASSERT_NE(pause, nullptr);
    engine::GameObject* canvas = engine::GameObject::Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(Press(*canvas, "PauseButton"));
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_TRUE(pause->panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Five ticks pass at scale 0, so the saved pace has to survive frames spent frozen, not just
    // an immediate resume.
    Step(0.1f);
    EXPECT_TRUE(Press(*pause->panel.Get(), "Resume"));
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(pause->panel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);

    // Escape on the settings card steps back to the pause card, then closes it.
    pause->Open();
    EXPECT_TRUE(Press(*pause->panel.Get(), "Settings"));
    auto* settings = game::SettingsPanel::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsOpen());
    // With both cards open one toggle closes only the settings card. The pause card needs a second
    // toggle, and only then may the pace return.
    pause->Toggle();
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_TRUE(pause->IsOpen());
    pause->Toggle();
    EXPECT_FALSE(pause->IsOpen());
    // The detour through the settings card must not replace the saved 0.5 with the frozen 0.
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(PauseSettingsTest, TheSettingsCardSwitchesAndRemembersSoundVibrationAndLanguage) {
    Step(0.1f);
    auto* settings = game::SettingsPanel::Instance();
    ASSERT_NE(settings, nullptr);
    settings->Open();
    engine::GameObject& card = *settings->panel.Get();
    ASSERT_TRUE(game::SoundManager::IsListenSound);
    EXPECT_TRUE(Press(card, "SoundSwitch"));
    EXPECT_FALSE(game::SoundManager::IsListenSound);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(game::StoreKeys::Sound, -1), 0);
    EXPECT_EQ(settings->soundSwitch.icon->shape, engine::IconShape::SpeakerOff);

    // Compared with its value before the press, so the check holds whichever way vibration starts.
    const bool vibration = game::Vibration::Enable;
    EXPECT_TRUE(Press(card, "VibrationSwitch"));
    EXPECT_NE(game::Vibration::Enable, vibration);
    EXPECT_EQ(engine::Prefs::GetInt(game::StoreKeys::Vibration, -1), game::Vibration::Enable ? 1 : 0);

    EXPECT_TRUE(Press(card, "Chinese"));
    EXPECT_EQ(localization.Language(), "zh-CN");
    EXPECT_EQ(engine::Prefs::GetString(game::StoreKeys::Language), "zh-CN");
    // One frame is allowed for the labels to take up the new language before they are read.
    Step(0.02f);
    bool found = false;
    for (auto* text : card.GetComponentsInChildren<engine::Text>(true))
        if (text->text == "语言") found = true;
    EXPECT_TRUE(found) << "the card's own labels switch at once";
    EXPECT_TRUE(Press(card, "English"));
    EXPECT_EQ(localization.Language(), "en");
    EXPECT_TRUE(Press(card, "Ok"));
    EXPECT_FALSE(settings->IsOpen());
}

TEST_F(PauseSettingsTest, TheScreensSoundSwitchDarkensUnderItsShadowWhileOff) {
    Step(0.1f);
    game::ButtonSounds* button = engine::Runtime::FindFirst<game::ButtonSounds>(true);
    ASSERT_NE(button, nullptr);
    engine::Image* shadow = button->shadow.Get();
    ASSERT_NE(shadow, nullptr) << "the switch has its shadow";
    ASSERT_TRUE(game::SoundManager::IsListenSound);
    EXPECT_EQ(shadow->color, engine::Color::Clear());
    EXPECT_TRUE(Press(button->gameObject(), "SoundButton"));
    EXPECT_FALSE(game::SoundManager::IsListenSound);
    EXPECT_EQ(shadow->color, button->disableColor);
    EXPECT_TRUE(Press(button->gameObject(), "SoundButton"));
    EXPECT_EQ(shadow->color, engine::Color::Clear());
}

TEST_F(PauseSettingsTest, TakenGemsFlyToTheirCounterAndLand) {
    Step(0.1f);
    auto* flight = engine::Runtime::FindFirst<game::GemFlight>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->InFlight(), 0);
    auto& gems = game::InventoryController::Gems.Edit();
    // The list may hold no entries yet, and the next line needs index 0 to exist.
    if (gems.empty()) gems.resize(1, 0);
    gems[0] += 2;
    // The edit above changes the list in place; the update is sent once, after both gems are in,
    // and the flight is expected to launch 2 stones from it.
    game::InventoryController::Gems.InvokeUpdate();
    Step(0.02f);
    EXPECT_EQ(flight->InFlight(), 2) << "one stone per gem";
    Step(0.6f);
    EXPECT_EQ(flight->InFlight(), 0) << "each lands in the counter";
}
