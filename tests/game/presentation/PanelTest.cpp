#include "PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <functional>
#include <vector>
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/EventManager.h"
#include "game/presentation/DialogWindow.h"
#include "game/presentation/LevelComplitePanel.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ShoHidePanel.h"
#include "game/presentation/StartPanel.h"
#include "game/presentation/Vibration.h"
#include "game/presentation/VibrationButton.h"
#include "platform/desktop/host/DesktopHaptics.h"

using namespace game;
using engine::GameObject;

class PanelTest : public PresentationFixture {
protected:
    // Handlers added in a test can capture its local variables by reference, as the start counter
    // below does, so none may stay on the bus after the test.
    ~PanelTest() override { EventManager::ClearAllActions(); }

    // A panel with a background, two parts and one button, set up by a PanelController.
    ShoHidePanel& MakePanel() {
        engine::Runtime::BuildScope scope;
        auto& root = scene().CreateObject("Canvas");
        root.AddComponent<PanelController>();
        auto& panelGo = GameObject::Create("Panel", &root.transform());
        auto& panel = panelGo.AddComponent<ShoHidePanel>();
        auto& bg = GameObject::Create("Background", &panelGo.transform());
        panel.background = engine::Ref<engine::RectTransform>(bg.AddComponent<engine::RectTransform>());
        for (int i = 0; i < 2; ++i) {
            auto& part = GameObject::Create("Part", &panelGo.transform());
            panel.partPanels.emplace_back(part.AddComponent<engine::RectTransform>());
        }
        auto& button = GameObject::Create("Button", &panelGo.transform());
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        panelGo.SetActive(false);
        return panel;
    }
    StartPanel& MakeStartPanel() {
        engine::Runtime::BuildScope scope;
        auto& go = scene().CreateObject("Start");
        go.AddComponent<engine::CanvasGroup>();
        GameObject::Create("Text", &go.transform()).AddComponent<engine::RectTransform>();
        return go.AddComponent<StartPanel>();
    }
    static bool ButtonTakesTouches(ShoHidePanel& p) { return p.buttonsPanel.at(0)->raycastTarget; }
};

TEST_F(PanelTest, PopInUnfoldsThenPopsPartsAndFreesTheButtons) {
    auto& panel = MakePanel();
    Step(0.02f);
    ASSERT_EQ(panel.buttonsPanel.size(), 1u) << "set-up finds the buttons of an inactive panel";
    panel.EnableAnimation();
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_FALSE(ButtonTakesTouches(panel));
    // Checked before any time passes: the background must already be folded flat, or the panel
    // would flash at full size for a frame.
    EXPECT_FLOAT_EQ(panel.background->transform().localScale().y, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(panel.background->transform().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(panel.partPanels[1]->transform().localScale().x, 1.0f);
    EXPECT_TRUE(ButtonTakesTouches(panel));
}

TEST_F(PanelTest, PopOutDuringPopInShrinksFromWhereItIsAndEndsInactive) {
    auto& panel = MakePanel();
    Step(0.02f);
    panel.EnableAnimation();
    Step(0.18f);  // background open, parts halfway
    // The half-grown scale is the reference for the next check. A pop-out that began from full
    // size would still be above it 0.04 s later.
    const float partScale = panel.partPanels[0]->transform().localScale().x;
    ASSERT_GT(partScale, 0.0f);
    ASSERT_LT(partScale, 1.0f);
    panel.DisableAnimation();
    Step(0.04f);
    EXPECT_LT(panel.partPanels[0]->transform().localScale().x, partScale) << "no jump back to full size";
    EXPECT_FALSE(ButtonTakesTouches(panel));
    // Now 0.14 s into the pop-out, which is still running; the 0.5 s after it is ample time to
    // finish.
    Step(0.1f);
    EXPECT_FALSE(ButtonTakesTouches(panel)) << "untouchable until the pop-out ends";
    Step(0.5f);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.IsAnimating());
}

TEST_F(PanelTest, RapidTogglesEndInTheLastAskedState) {
    auto& panel = MakePanel();
    Step(0.02f);
    // Each 0.04 s step is far shorter than an animation, so every call interrupts the one before
    // it. Any delayed ending left from these ten calls would come due during the 0.6 s step below.
    for (int i = 0; i < 5; ++i) {
        panel.EnableAnimation();
        Step(0.04f);
        panel.DisableAnimation();
        Step(0.04f);
    }
    panel.EnableAnimation();
    Step(0.6f);
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "a stale pop-out must not switch the panel off";
    EXPECT_FLOAT_EQ(panel.background->transform().localScale().y, 1.0f);
    EXPECT_TRUE(ButtonTakesTouches(panel));
    // Three calls without a step between them: the order of the calls alone must decide, even when
    // no time has passed.
    panel.DisableAnimation();
    panel.EnableAnimation();
    panel.DisableAnimation();
    Step(0.8f);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(PanelTest, DialogShowsOneHintAtATimeAndIgnoresTheStartUpPush) {
    DialogWindow* window;
    {
        engine::Runtime::BuildScope scope;
        auto& root = scene().CreateObject("Canvas");
        root.AddComponent<PanelController>();
        auto& go = GameObject::Create("Dialog", &root.transform());
        window = &go.AddComponent<DialogWindow>();
        window->teleport = engine::Ref<GameObject>(GameObject::Create("Teleport", &go.transform()));
        window->speed = engine::Ref<GameObject>(GameObject::Create("Speed", &go.transform()));
        window->power = engine::Ref<GameObject>(GameObject::Create("Power", &go.transform()));
        window->message =
            engine::Ref<engine::Text>(GameObject::Create("Message", &go.transform()).AddComponent<engine::Text>());
    }
    Step(0.02f);
    EXPECT_FALSE(window->teleport->activeSelf());
    EventManager::OnFirstTakeTeleport.Invoke();
    EXPECT_FALSE(window->teleport->activeSelf()) << "hints are subscribed half a second late";
    Step(0.6f);
    EventManager::OnFirstTakeTeleport.Invoke();
    EXPECT_TRUE(window->teleport->activeSelf());
    EventManager::OnFirstTakeSpeed.Invoke();
    EXPECT_TRUE(window->speed->activeSelf());
    EXPECT_FALSE(window->teleport->activeSelf());
    EventManager::ShowDialogMessage.Invoke(" 12/40");
    EXPECT_FALSE(window->speed->activeSelf());
    EXPECT_TRUE(window->message->gameObject().activeSelf());
    EXPECT_NE(window->message->text.find(" 12/40"), std::string::npos);
    engine::Runtime::DestroyImmediate(window->gameObject());
    EXPECT_TRUE(EventManager::OnFirstTakeSpeed.Empty()) << "a destroyed window leaves the bus";
    EXPECT_TRUE(EventManager::ShowDialogMessage.Empty());
}

TEST_F(PanelTest, StartPanelStartsTheGameAtOnceAndHidesHalfASecondLater) {
    StartPanel* panel = &MakeStartPanel();
    int started = 0;
    EventManager::OnStartGame.Add([&] { ++started; });
    Step(0.1f);
    panel->OnClickHidePanel();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Step(0.6f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// The first input of any kind starts the game, once, and a frame without input leaves the panel up.
TEST_F(PanelTest, StartPanelGoesAtTheFirstInputOfAnyKind) {
    struct Case {
        const char* what;
        std::function<void(engine::Input&)> press;
    };
    const std::vector<Case> cases = {
        {"a tap anywhere",
         [](engine::Input& in) {
             in.InjectPointer(true, {10, 10});
         }},
        {"a key", [](engine::Input& in) { in.InjectKey(engine::Key::D, true); }},
        {"a gamepad button", [](engine::Input& in) { in.InjectGamepadButton(engine::GamepadButton::A, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Input input;
        engine::Input::SetCurrent(&input);
        StartPanel* panel = &MakeStartPanel();
        int started = 0;
        EventManager::OnStartGame.Add([&] { ++started; });
        Step(0.2f);
        EXPECT_EQ(started, 0) << "no input, no start";
        c.press(input);
        Step(0.02f);
        input.BeginFrame();
        Step(0.1f);
        EXPECT_EQ(started, 1);
        c.press(input);
        Step(0.7f);
        EXPECT_EQ(started, 1) << "a second input starts nothing more";
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EventManager::ClearAllActions();
        engine::Input::SetCurrent(nullptr);
    }
}

class VibrationTest : public PanelTest {
protected:
    VibrationTest() : haptics(std::make_shared<platform::DesktopHaptics>()) { Vibration::SetHaptics(haptics); }
    ~VibrationTest() override { Vibration::SetHaptics(nullptr); }
    VibrationButton& MakeButton() {
        engine::Runtime::BuildScope scope;
        auto& root = scene().CreateObject("Canvas");
        root.AddComponent<PanelController>();
        auto& settings = GameObject::Create("Settings", &root.transform());
        auto& go = GameObject::Create("Vibration", &settings.transform());
        auto& b = go.AddComponent<VibrationButton>();
        b.shadow =
            engine::Ref<engine::Image>(GameObject::Create("Shadow", &go.transform()).AddComponent<engine::Image>());
        return b;
    }
    std::shared_ptr<platform::DesktopHaptics> haptics;
};

TEST_F(VibrationTest, FirstRunStoresZeroAndShowsTheOffColour) {
    // Precondition: the key must be missing, or this would not be a first run.
    ASSERT_FALSE(engine::Prefs::HasKey("vibration"));
    auto& button = MakeButton();
    Step(0.5f);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt("vibration", -1), 0);
    EXPECT_FALSE(Vibration::Enable);
    EXPECT_EQ(button.shadow->color, button.onDisableVibration);
    Vibration::VibrateHaptic();
    EXPECT_TRUE(haptics->calls.empty());
    button.OnClickButton();
    EXPECT_EQ(engine::Prefs::GetInt("vibration", -1), 1);
    Vibration::VibrateHaptic();
    Vibration::VibrateHapticMedium();
    // Each request makes two entries, a 5-long vibration and an impact, so two requests give four.
    // The request made while the switch was off left none.
    EXPECT_EQ(haptics->calls, (std::vector<std::string>{"vibrate 5", "impact light", "vibrate 5", "impact medium"}));
}

TEST_F(VibrationTest, StoredChoiceAppliesAndTheCohortCanForbidIt) {
    // Stored before the button is made, because the button takes over the saved choice while it
    // sets itself up.
    engine::Prefs::SetInt("vibration", 1);
    auto& button = MakeButton();
    Step(0.5f);
    EXPECT_TRUE(Vibration::Enable);
    EXPECT_EQ(button.shadow->color, engine::Color::Clear());
    // The switch itself stays on; only the cohort flag changes, so the empty call list can come
    // from nothing else.
    cohort().isVibrationEnabled = false;
    Vibration::VibrateHaptic();
    Vibration::VibrateHapticMedium();
    EXPECT_TRUE(haptics->calls.empty()) << "the cohort flag wins over the switch";
}

// An island restarted after its last pump ran dry opens on the start panel: the island-complete
// banner waits under it, so the title and "Tap to start" never stand over the banner's words.
TEST_F(PanelTest, TheIslandCompleteBannerWaitsForTheStartPanelToGo) {
    StartPanel* start = &MakeStartPanel();
    LevelComplitePanel* banner = nullptr;
    {
        engine::Runtime::BuildScope scope;
        auto& go = scene().CreateObject("LevelComplitePanel");
        banner = &go.AddComponent<LevelComplitePanel>();
        banner->group = engine::Ref<engine::CanvasGroup>(go.AddComponent<engine::CanvasGroup>());
    }
    Step(0.1f);
    EXPECT_FLOAT_EQ(banner->group->alpha, 0.0f) << "hidden while the start panel waits";
    EXPECT_FALSE(banner->group->blocksRaycasts);
    start->OnClickHidePanel();
    Step(0.05f);
    EXPECT_FLOAT_EQ(banner->group->alpha, 1.0f) << "up as soon as the player has started";
    EXPECT_TRUE(banner->group->blocksRaycasts);
}
