#include "game/presentation/PresentationParts.h"

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BalonVisualController.h"
#include "game/level/IslandParts.h"
#include "game/level/RecipePlaceholder.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/net/InternetConnection.h"
#include "game/net/PrivacyPolicyButton.h"
#include "game/presentation/ButtonSounds.h"
#include "game/presentation/CloseButtonClicker.h"
#include "game/presentation/DialogWindow.h"
#include "game/presentation/EndPanel.h"
#include "game/presentation/FirstTimeGuide.h"
#include "game/presentation/GamePanel.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/GemCounter.h"
#include "game/presentation/GemFlight.h"
#include "game/presentation/IslandMesh.h"
#include "game/presentation/IslandView.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/MoneyCounter.h"
#include "game/presentation/OilCounter.h"
#include "game/presentation/OkaySettingsButton.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/PausePanel.h"
#include "game/presentation/SaveFailedNotice.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/ScreenPlacement.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/ShoHidePanel.h"
#include "game/presentation/StartPanel.h"
#include "game/presentation/StickmanSounds.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/Vibration.h"
#include "game/presentation/VibrationButton.h"
#include "game/presentation/WorldSounds.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

// This and the next three helpers only forward to PanelKit, which keeps the calls in the builders
// short.
GameObject& UiNode(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    return PanelKit::Node(name, parent, anchorMin, anchorMax, position, size, pivot);
}

engine::Image& AddImage(GameObject& go, Color color, float radius = 0.0f) {
    return PanelKit::AddImage(go, color, radius);
}

// The round veil over a switch that darkens it while the switch is off; clear while it is on.
engine::Image& SwitchShadow(GameObject& button) {
    GameObject& shadow = UiNode("Shadow", button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& shade = AddImage(shadow, Color::Clear());
    shade.shape = engine::ImageShape::Ellipse;
    shade.raycastTarget = false;
    return shade;
}

engine::Text& AddText(GameObject& go, const std::string& text, float size, Color color = Color::White()) {
    return PanelKit::AddText(go, text, size, color);
}

engine::Text& AddLabel(GameObject& go, const std::string& term, float size, Color color = Color::White()) {
    return PanelKit::AddLabel(go, term, size, color);
}

// One counter row at the top left: a round icon and the number beside it.
template <class Counter>
Counter& AddCounter(GameObject& canvas, const std::string& name, float y, engine::IconShape shape, Color iconColor) {
    GameObject& row = UiNode(name, canvas, {0, 1}, {0, 1}, {40, y}, {420, 96}, {0, 1});
    // A light pill with dark figures reads the same over sky, grass and rock.
    AddImage(row, Color(1.0f, 0.98f, 0.93f, 0.92f), 48).raycastTarget = false;
    GameObject& icon = UiNode("Icon", row, {0, 0.5f}, {0, 0.5f}, {52, 0}, {76, 76});
    // The icon's node is what the counter pops and the flying gems aim at; the picture is drawn on it.
    auto& iconImage = AddImage(icon, Color::Clear());
    iconImage.raycastTarget = false;
    auto& picture = icon.AddComponent<engine::VectorIcon>();
    picture.shape = shape;
    picture.color = iconColor;
    GameObject& label = UiNode("Text", row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.GetComponent<RectTransform>()->Stretch(104, 0, 16, 0);
    auto& text = AddText(label, "0", 56, Color(0.16f, 0.15f, 0.2f));
    text.alignH = engine::TextAlignH::Left;
    auto& counter = row.AddComponent<Counter>();
    counter.image = engine::Ref<engine::Image>(iconImage);
    counter.textTMP = engine::Ref<engine::Text>(text);
    return counter;
}

// The pause card and the settings card, each over a dim that swallows presses meant for the world.
void BuildPauseAndSettings(GameObject& canvas, GameObject& pauseButton, ButtonSounds& sound,
                           VibrationButton& vibration) {
    GameObject& pauseRoot = PanelKit::Fill("PauseMenu", canvas);
    auto& pause = pauseRoot.AddComponent<PausePanel>();
    // Made second, so the settings card draws over the pause card.
    GameObject& settingsRoot = PanelKit::Fill("SettingsMenu", canvas);
    auto& settings = settingsRoot.AddComponent<SettingsPanel>();

    GameObject& pausePanel = PanelKit::Fill("Panel", pauseRoot);
    AddImage(pausePanel, PanelKit::Dim);
    GameObject& pauseCard = PanelKit::CardPanel(pausePanel, "Card", {680, 620}, "pauseTitle");
    engine::Ref<PausePanel> pauseRef(pause);
    auto bind = [](GameObject& button, std::function<void()> action) {
        button.GetComponent<engine::Button>()->onClick.AddListener(std::move(action));
    };
    bind(PanelKit::WideButton(pauseCard, "Resume", "pauseResume", PanelKit::Go, 225), [pauseRef] {
        if (pauseRef) pauseRef->OnClickResume();
    });
    bind(PanelKit::WideButton(pauseCard, "Settings", "settingsTitle", PanelKit::Calm, 375), [pauseRef] {
        if (pauseRef) pauseRef->OnClickSettings();
    });
    bind(PanelKit::WideButton(pauseCard, "Quit", "buttonQuit", PanelKit::Stop, 525), [pauseRef] {
        if (pauseRef) pauseRef->OnClickQuit();
    });
    bind(pauseButton, [pauseRef] {
        if (pauseRef) pauseRef->Open();
    });
    pause.panel = engine::Ref<GameObject>(pausePanel);
    pause.settings = engine::Ref<SettingsPanel>(settings);

    // Asked before the game quits, from the Quit button or the back key; over the pause card.
    GameObject& confirm = PanelKit::Fill("QuitConfirm", pausePanel);
    AddImage(confirm, PanelKit::Dim);
    // As large as the pause card, which it hides.
    GameObject& confirmCard = PanelKit::CardPanel(confirm, "Card", {680, 620}, "quitConfirmTitle");
    GameObject& question = UiNode("Question", confirmCard, {0, 1}, {1, 1}, {0, -195}, {-80, 160});
    AddLabel(question, "quitConfirmText", 44, PanelKit::Ink);
    bind(PanelKit::WideButton(confirmCard, "QuitYes", "buttonQuit", PanelKit::Stop, 370), [pauseRef] {
        if (pauseRef) pauseRef->OnClickQuitConfirmed();
    });
    bind(PanelKit::WideButton(confirmCard, "QuitNo", "quitConfirmStay", PanelKit::Go, 515), [pauseRef] {
        if (pauseRef) pauseRef->OnClickQuitCancel();
    });
    confirm.SetActive(false);
    pause.quitConfirm = engine::Ref<GameObject>(confirm);

    GameObject& settingsPanel = PanelKit::Fill("Panel", settingsRoot);
    AddImage(settingsPanel, PanelKit::Dim);
    GameObject& card = PanelKit::CardPanel(settingsPanel, "Card", {760, 820}, "settingsTitle");
    engine::Ref<SettingsPanel> settingsRef(settings);
    // One row: its name on the left, a round switch with the state under it on the right.
    auto row = [&](const std::string& name, const std::string& term, float y, engine::IconShape shape,
                   SettingsPanel::Switch& sw, std::function<void()> action) {
        GameObject& label = UiNode(name + "Label", card, {0, 1}, {0, 1}, {60, -y}, {360, 100}, {0, 0.5f});
        AddLabel(label, term, 50, PanelKit::Ink).alignH = engine::TextAlignH::Left;
        GameObject& button = PanelKit::IconButton(card, name, {1, 1}, {-130, -y}, shape, PanelKit::Go, 110);
        GameObject& state = UiNode("State", card, {1, 1}, {1, 1}, {-260, -y}, {140, 80});
        AddLabel(state, "settingsOn", 40, PanelKit::Ink);
        sw.face = engine::Ref<engine::Image>(button.GetComponent<engine::Image>());
        sw.icon = engine::Ref<engine::VectorIcon>(PanelKit::IconOf(button));
        sw.state = engine::Ref<LocalizedText>(state.GetComponent<LocalizedText>());
        bind(button, std::move(action));
    };
    row("SoundSwitch", "settingsSound", 220, engine::IconShape::Speaker, settings.soundSwitch, [settingsRef] {
        if (settingsRef) settingsRef->OnClickSound();
    });
    row("VibrationSwitch", "settingsVibration", 360, engine::IconShape::Vibration, settings.vibrationSwitch,
        [settingsRef] {
            if (settingsRef) settingsRef->OnClickVibration();
        });
    GameObject& languageLabel = UiNode("LanguageLabel", card, {0, 1}, {0, 1}, {60, -490}, {360, 100}, {0, 0.5f});
    AddLabel(languageLabel, "settingsLanguage", 50, PanelKit::Ink).alignH = engine::TextAlignH::Left;
    auto language = [&](const std::string& name, const std::string& term, float x, const std::string& code) {
        GameObject& button = UiNode(name, card, {0.5f, 1}, {0.5f, 1}, {x, -590}, {300, 100});
        auto& face = AddImage(button, PanelKit::Calm, 50);
        button.AddComponent<engine::Button>();
        AddLabel(PanelKit::Fill("Label", button), term, 46).raycastTarget = false;
        bind(button, [settingsRef, code] {
            if (settingsRef) settingsRef->OnClickLanguage(code);
        });
        return engine::Ref<engine::Image>(face);
    };
    settings.english = language("English", "languageEnglish", -165, "en");
    settings.chinese = language("Chinese", "languageChinese", 165, "zh-CN");
    GameObject& ok = PanelKit::WideButton(card, "Ok", "buttonOk", PanelKit::Go, 725, 420);
    ok.AddComponent<OkaySettingsButton>();
    bind(ok, [settingsRef] {
        if (settingsRef) settingsRef->Close();
    });
    settings.panel = engine::Ref<GameObject>(settingsPanel);
    settings.sound = engine::Ref<ButtonSounds>(sound);
    settings.vibration = engine::Ref<VibrationButton>(vibration);
}

// Puts the three sound components on one child of the presentation root and loads the clips of
// each as soon as it is added.
void BuildSounds(GameObject& root) {
    GameObject& sounds = GameObject::Create("Sounds", &root.transform());
    sounds.AddComponent<WorldSounds>().LoadDefaultClips();
    sounds.AddComponent<GameplaySounds>().LoadDefaultClips();
    sounds.AddComponent<UISounds>().LoadDefaultClips();
}

// The joystick and the counters on the game panel, with the notice of failing saves; the gem
// counter is what the taken gems fly into.
GemCounter& BuildCounters(GameObject& game, GamePanel& gamePanel) {
    GameObject& stick = UiNode("Joystick", game, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    gamePanel.joystickView = engine::Ref<engine::JoystickView>(stick.AddComponent<engine::JoystickView>());
    AddCounter<MoneyCounter>(game, "MoneyText", -60, engine::IconShape::Coin, Color(1.0f, 0.78f, 0.15f));
    auto& gemCounter = AddCounter<GemCounter>(game, "GemText", -170, engine::IconShape::Gem, Color(0.3f, 0.75f, 1.0f));
    auto& oil = AddCounter<OilCounter>(game, "OilText", -280, engine::IconShape::Oil, Color(0.16f, 0.14f, 0.13f));
    oil.counter.normalColor = PanelKit::Ink.ToVec4();
    GameObject& full = UiNode("FullPanel", oil.gameObject(), {1, 0.5f}, {1, 0.5f}, {70, 0}, {150, 64});
    AddImage(full, Color(0.9f, 0.25f, 0.2f, 0.95f), 24).raycastTarget = false;
    GameObject& fullLabel = UiNode("Label", full, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddLabel(fullLabel, "counterMax", 40);
    oil.fullPanel = engine::Ref<GameObject>(full);

    // While saves fail the player must know his progress is not being kept.
    game.AddComponent<SaveFailedNotice>();
    return gemCounter;
}

// Pause, sound and vibration, top right.
struct CornerSwitches {
    GameObject& pause;
    ButtonSounds& sound;
    VibrationButton& vibration;
};

CornerSwitches BuildCornerSwitches(GameObject& game) {
    // Each switch in a holder of its own, since a switch the cohort turns off hides its holder.
    GameObject& corner = UiNode("Settings", game, {1, 1}, {1, 1}, {-30, -40}, {390, 120}, {1, 1});
    GameObject& pauseGo =
        PanelKit::IconButton(corner, "PauseButton", {1, 0.5f}, {-60, 0}, engine::IconShape::Pause, PanelKit::Title);
    GameObject& soundHolder = UiNode("Sound", corner, {1, 0.5f}, {1, 0.5f}, {-185, 0}, {120, 120});
    GameObject& soundGo = PanelKit::IconButton(soundHolder, "SoundButton", {0.5f, 0.5f}, {0, 0},
                                               engine::IconShape::Speaker, PanelKit::Go);
    auto& soundButton = soundGo.AddComponent<ButtonSounds>();
    soundButton.enableButton = {0, PanelKit::Go};
    soundButton.disableButton = {0, Color(0.6f, 0.58f, 0.56f, 1.0f)};
    soundButton.image = engine::Ref<engine::Image>(soundGo.GetComponent<engine::Image>());
    soundButton.icon = engine::Ref<engine::VectorIcon>(PanelKit::IconOf(soundGo));
    soundButton.shadow = engine::Ref<engine::Image>(SwitchShadow(soundGo));
    engine::Ref<ButtonSounds> soundRef(soundButton);
    soundGo.GetComponent<engine::Button>()->onClick.AddListener([soundRef] {
        if (soundRef) soundRef->OnClickButton();
    });
    GameObject& vibHolder = UiNode("Vibration", corner, {1, 0.5f}, {1, 0.5f}, {-310, 0}, {120, 120});
    GameObject& vibGo = PanelKit::IconButton(vibHolder, "VibrationButton", {0.5f, 0.5f}, {0, 0},
                                             engine::IconShape::Vibration, PanelKit::Calm);
    auto& vibButton = vibGo.AddComponent<VibrationButton>();
    vibButton.shadow = engine::Ref<engine::Image>(SwitchShadow(vibGo));
    vibButton.icon = engine::Ref<engine::VectorIcon>(PanelKit::IconOf(vibGo));
    engine::Ref<VibrationButton> vibRef(vibButton);
    vibGo.GetComponent<engine::Button>()->onClick.AddListener([vibRef] {
        if (vibRef) vibRef->OnClickButton();
    });
    return {pauseGo, soundButton, vibButton};
}

// The dialog window with its hints and message.
void BuildDialogWindow(GameObject& hints) {
    // Over the miner's head: under the counters on a portrait screen, between the counters and the
    // corner switches on a wide one.
    GameObject& dialog = UiNode("DialogWindow", hints, {0.5f, 1}, {0.5f, 1}, {0, -520}, {860, 260});
    auto& dialogPlace =
        ScreenPlacement::Add(dialog, {{0.5f, 1}, {0.5f, 0.5f}, {0, -520}}, {{0.5f, 1}, {0.5f, 1}, {0, -40}});
    // Below the miner, clear of the advert strip, while a shop's panel or the miner has the first place.
    dialogPlace.portraitAside = {{0.5f, 0}, {0.5f, 0}, {0, 190}};
    dialogPlace.landscapeAside = {{0.5f, 0}, {0.5f, 0}, {0, 190}};
    GameObject& dialogBg = UiNode("Background", dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dialogBg.GetComponent<RectTransform>()->Stretch();
    AddImage(dialogBg, Color(0.1f, 0.12f, 0.18f, 0.85f), 30);
    auto& dialogAnim = dialog.AddComponent<ShoHidePanel>();
    dialogAnim.background = engine::Ref<RectTransform>(dialogBg.GetComponent<RectTransform>());
    auto& window = dialog.AddComponent<DialogWindow>();
    auto hint = [&](const std::string& name, const std::string& term) {
        GameObject& go = UiNode(name, dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        go.GetComponent<RectTransform>()->Stretch(30, 20, 30, 20);
        AddLabel(go, term, 44);
        dialogAnim.partPanels.emplace_back(go.GetComponent<RectTransform>());
        return engine::Ref<GameObject>(go);
    };
    window.teleport = hint("TeleportHint", "hintTeleport");
    window.speed = hint("SpeedHint", "hintSpeed");
    window.power = hint("PowerHint", "hintPower");
    GameObject& messageGo = UiNode("Message", dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    messageGo.GetComponent<RectTransform>()->Stretch(30, 20, 30, 20);
    window.message = engine::Ref<engine::Text>(AddText(messageGo, "", 40));
    dialogAnim.partPanels.emplace_back(messageGo.GetComponent<RectTransform>());
    GameObject& close =
        PanelKit::IconButton(dialog, "Close", {1, 1}, {-10, -10}, engine::IconShape::Cross, PanelKit::Stop, 80);
    close.AddComponent<CloseButtonClicker>();
    engine::Ref<ShoHidePanel> dialogRef(dialogAnim);
    close.GetComponent<engine::Button>()->onClick.AddListener([dialogRef] {
        if (dialogRef) dialogRef->DisableAnimation();
    });
    dialog.SetActive(false);
}

// The end panel, hidden until the run ends.
void BuildEndPanel(GameObject& modals) {
    GameObject& end = UiNode("EndPanel", modals, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(end, Color(0, 0, 0, 0.6f));
    end.AddComponent<engine::CanvasGroup>();
    auto& endPanel = end.AddComponent<EndPanel>();
    GameObject& win = UiNode("Win", end, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    AddLabel(win, "endWin", 80);
    GameObject& death = UiNode("Death", end, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    AddLabel(death, "endDeath", 80);
    endPanel.win = engine::Ref<GameObject>(win);
    endPanel.death = engine::Ref<GameObject>(death);
}

// "+N" pop-ups of money, gems and oil rise from the miner.
void BuildValuePopups(GameObject& hud) {
    GameObject& popups = UiNode("ParticleValues", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& spawner = popups.AddComponent<ParticleValuesSpawner>();
    spawner.parent = engine::Ref<GameObject>(popups);
    // Outlined, so a pale "+1" reads on dark rock and on bright sand alike.
    spawner.popupTemplate = [](engine::Transform* holder) -> GameObject& {
        GameObject& popup = GameObject::Create("ValuePopup", holder);
        auto& rect = popup.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.sizeDelta = {260, 90};
        popup.AddComponent<engine::CanvasGroup>();
        PanelKit::Outline(AddText(popup, "", 64), 5.0f).raycastTarget = false;
        return popup;
    };
}

// The title and "tap to start", outlined so they read on any island's ground. The panel takes no
// press itself: it goes at the first input, and that tap still reaches what it was meant for.
void BuildStartPanel(GameObject& hud) {
    GameObject& start = UiNode("StartPanel", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    start.AddComponent<engine::CanvasGroup>();
    // Both stand in the open grass below the miner, clear of the shops and the mine entrance that
    // the surface view puts above and beside him.
    GameObject& startText = UiNode("Text", start, {0.5f, 0.17f}, {0.5f, 0.17f}, {0, 0}, {900, 160});
    PanelKit::Outline(AddLabel(startText, "tapToStart", 72));
    ScreenPlacement::Add(startText, {{0.5f, 0.16f}, {0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.16f}, {0.5f, 0.5f}, {0, 0}});
    GameObject& title = UiNode("Title", start, {0.5f, 0.32f}, {0.5f, 0.32f}, {0, 0}, {1000, 150});
    PanelKit::Outline(AddLabel(title, "gameTitle", 140, Color(1.0f, 0.86f, 0.3f)), 6.0f);
    ScreenPlacement::Add(title, {{0.5f, 0.29f}, {0.5f, 0.5f}, {0, 0}}, {{0.5f, 0.31f}, {0.5f, 0.5f}, {0, 0}});
    auto& startPanel = start.AddComponent<StartPanel>();
    startPanel.textRectTransform = engine::Ref<RectTransform>(startText.GetComponent<RectTransform>());
}

// Taken gems fly from the miner into their counter.
void BuildGemFlights(GameObject& hud, engine::Canvas& canvas, GemCounter& gemCounter) {
    GameObject& flights = UiNode("GemFlights", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& gemFlight = flights.AddComponent<GemFlight>();
    gemFlight.canvas = engine::Ref<engine::Canvas>(canvas);
    if (auto* icon = gemCounter.image.Get())
        gemFlight.target = engine::Ref<RectTransform>(icon->gameObject().GetComponent<RectTransform>());
}

GameObject& BuildScreen(engine::Scene& scene) {
    GameObject& canvasGo = scene.CreateObject("GameCanvas");
    canvasGo.AddComponent<RectTransform>();
    // Everything anchors to the edges it belongs to.
    auto& canvas = PanelKit::ScreenCanvas(canvasGo);
    canvasGo.AddComponent<PanelController>();
    ScreenLayers::Build(canvasGo);
    GameObject& hud = ScreenLayers::Of(canvasGo, ScreenLayer::Hud);

    // The game screen: joystick and counters.
    GameObject& game = UiNode("GamePanel", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& gamePanel = game.AddComponent<GamePanel>();
    GemCounter& gemCounter = BuildCounters(game, gamePanel);
    const CornerSwitches corner = BuildCornerSwitches(game);
    BuildDialogWindow(ScreenLayers::Of(canvasGo, ScreenLayer::Hints));
    // The new player's pointing hand, with the hints.
    FirstTimeGuide::Build(ScreenLayers::Of(canvasGo, ScreenLayer::Hints));
    BuildEndPanel(ScreenLayers::Of(canvasGo, ScreenLayer::Modals));
    BuildValuePopups(hud);
    BuildStartPanel(hud);
    BuildGemFlights(hud, canvas, gemCounter);

    BuildPauseAndSettings(ScreenLayers::Of(canvasGo, ScreenLayer::Pause), corner.pause, corner.sound, corner.vibration);

    // The privacy link with the corner switches, and the connectivity block with the modal screens
    // (its cohort decides whether it runs).
    PrivacyPolicyButton::Build(hud);
    InternetConnection::Build(ScreenLayers::Of(canvasGo, ScreenLayer::Modals));

    // The veil every level opens from, on top of everything.
    GameObject& fader =
        UiNode("ScreenFader", ScreenLayers::Of(canvasGo, ScreenLayer::Veil), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(fader, ScreenFader::kVeil).raycastTarget = false;
    fader.AddComponent<ScreenFader>();
    return canvasGo;
}

}  // namespace

engine::GameObject& BuildPresentation(engine::Scene& scene, engine::GameObject* player, float mineDepth,
                                      float mineWidth) {
    // Without a recipe: a bare island over one tunnel of the given size.
    engine::json::Json recipe = {
        {"name", "Bare"},
        {"floors",
         engine::json::Json::array({{{"floor", 0},
                                     {"y", -mineDepth},
                                     {"tunnel", {{"xMin", -mineWidth * 0.5f}, {"xMax", mineWidth * 0.5f}}}}})}};
    return BuildPresentation(scene, player, recipe, std::map<std::string, GameObject*>{});
}

engine::GameObject& BuildPresentation(engine::Scene& scene, engine::GameObject* player,
                                      const engine::json::Json& recipe,
                                      const std::map<std::string, engine::GameObject*>& anchors) {
    GameObject& root = scene.CreateObject("Presentation");
    BuildSounds(root);
    GameObject& view = GameObject::Create("IslandView", &root.transform());
    auto& island = view.AddComponent<IslandView>();
    island.player = engine::Ref<GameObject>(player);
    island.BuildWorld(recipe, anchors);
    if (player && !player->GetComponent<StickmanSounds>()) player->AddComponent<StickmanSounds>();
    // The oil tank on the miner's back; its size follows the tank level.
    if (player && !player->GetComponent<BalonVisualController>()) BalonVisualController::Hang(*player);
    return BuildScreen(scene);
}

void RegisterPresentationParts() {
    IslandParts::Register(
        "presentation", 800,
        [](IslandBuildContext& context, const engine::json::Json& section) {
            engine::GameObject* player = nullptr;
            if (auto it = context.anchors.find("Player"); it != context.anchors.end()) player = it->second;
            (void)section;
            BuildPresentation(context.scene, player, context.recipe, context.anchors);
        },
        [](const engine::json::Json& recipe, const engine::json::Json&, std::vector<std::string>& problems) {
            IslandMesh::CheckLook(recipe, problems);
        },
        true);
}

}  // namespace game
