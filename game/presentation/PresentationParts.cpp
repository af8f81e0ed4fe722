#include "game/presentation/PresentationParts.h"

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
#include "game/mining/ParticleValuesSpawner.h"
#include "game/level/RecipePlaceholder.h"
#include "game/presentation/ButtonSounds.h"
#include "game/presentation/CloseButtonClicker.h"
#include "game/presentation/DialogWindow.h"
#include "game/presentation/EndPanel.h"
#include "game/presentation/GamePanel.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/GemCounter.h"
#include "game/presentation/IslandView.h"
#include "game/presentation/MoneyCounter.h"
#include "game/presentation/OilCounter.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ScreenFader.h"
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

GameObject& UiNode(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return go;
}

engine::Image& AddImage(GameObject& go, Color color, float radius = 0.0f) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

engine::Text& AddText(GameObject& go, const std::string& text, float size, Color color = Color::White()) {
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

// One counter row at the top left: a round icon and the number beside it.
template <class Counter>
Counter& AddCounter(GameObject& canvas, const std::string& name, float y, Color iconColor) {
    GameObject& row = UiNode(name, canvas, {0, 1}, {0, 1}, {40, y}, {420, 96}, {0, 1});
    // A light pill with dark figures reads the same over sky, grass and rock.
    AddImage(row, Color(1.0f, 0.98f, 0.93f, 0.92f), 48).raycastTarget = false;
    GameObject& icon = UiNode("Icon", row, {0, 0.5f}, {0, 0.5f}, {52, 0}, {76, 76});
    auto& iconImage = AddImage(icon, iconColor);
    iconImage.shape = engine::ImageShape::Ellipse;
    iconImage.raycastTarget = false;
    GameObject& label = UiNode("Text", row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.GetComponent<RectTransform>()->Stretch(104, 0, 16, 0);
    auto& text = AddText(label, "0", 56, Color(0.16f, 0.15f, 0.2f));
    text.alignH = engine::TextAlignH::Left;
    auto& counter = row.AddComponent<Counter>();
    counter.image = engine::Ref<engine::Image>(iconImage);
    counter.textTMP = engine::Ref<engine::Text>(text);
    return counter;
}

GameObject& AddButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, Color color) {
    GameObject& go = UiNode(name, parent, anchor, anchor, position, size);
    AddImage(go, color, 20);
    go.AddComponent<engine::Button>();
    return go;
}

void BuildSounds(GameObject& root) {
    GameObject& sounds = GameObject::Create("Sounds", &root.transform());
    sounds.AddComponent<WorldSounds>().LoadDefaultClips();
    sounds.AddComponent<GameplaySounds>().LoadDefaultClips();
    sounds.AddComponent<UISounds>().LoadDefaultClips();
}

GameObject& BuildScreen(engine::Scene& scene) {
    GameObject& canvasGo = scene.CreateObject("GameCanvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<engine::Canvas>();
    canvasGo.AddComponent<PanelController>();

    // The game screen: joystick and counters.
    GameObject& game = UiNode("GamePanel", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& gamePanel = game.AddComponent<GamePanel>();
    GameObject& stick = UiNode("Joystick", game, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    gamePanel.joystickView = engine::Ref<engine::JoystickView>(stick.AddComponent<engine::JoystickView>());
    AddCounter<MoneyCounter>(game, "MoneyText", -60, Color(1.0f, 0.82f, 0.2f));
    AddCounter<GemCounter>(game, "GemText", -170, Color(0.35f, 0.8f, 1.0f));
    auto& oil = AddCounter<OilCounter>(game, "OilText", -280, Color(0.2f, 0.2f, 0.25f));
    GameObject& full = UiNode("FullPanel", oil.gameObject(), {1, 0.5f}, {1, 0.5f}, {70, 0}, {150, 64});
    AddImage(full, Color(0.9f, 0.25f, 0.2f, 0.95f), 24).raycastTarget = false;
    GameObject& fullLabel = UiNode("Label", full, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(fullLabel, "MAX", 40);
    oil.fullPanel = engine::Ref<GameObject>(full);

    // Sound and vibration switches, top right.
    GameObject& settings = UiNode("Settings", game, {1, 1}, {1, 1}, {-40, -60}, {260, 110}, {1, 1});
    GameObject& soundGo = AddButton(settings, "SoundButton", {0, 0.5f}, {55, 0}, {100, 100}, Color(0.35f, 0.8f, 0.4f));
    GameObject& soundShadow = UiNode("Shadow", soundGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& soundButton = soundGo.AddComponent<ButtonSounds>();
    soundButton.image = engine::Ref<engine::Image>(soundGo.GetComponent<engine::Image>());
    soundButton.shadow = engine::Ref<engine::Image>(AddImage(soundShadow, Color::Clear(), 20));
    soundButton.shadow->raycastTarget = false;
    engine::Ref<ButtonSounds> soundRef(soundButton);
    soundGo.GetComponent<engine::Button>()->onClick.AddListener([soundRef] {
        if (soundRef) soundRef->OnClickButton();
    });
    GameObject& vibGo = AddButton(settings, "VibrationButton", {1, 0.5f}, {-55, 0}, {100, 100}, Color(0.95f, 0.6f, 0.2f));
    GameObject& vibShadow = UiNode("Shadow", vibGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& vibButton = vibGo.AddComponent<VibrationButton>();
    vibButton.shadow = engine::Ref<engine::Image>(AddImage(vibShadow, Color::Clear(), 20));
    vibButton.shadow->raycastTarget = false;
    engine::Ref<VibrationButton> vibRef(vibButton);
    vibGo.GetComponent<engine::Button>()->onClick.AddListener([vibRef] {
        if (vibRef) vibRef->OnClickButton();
    });

    // Dialog window with its hints and message.
    GameObject& dialog = UiNode("DialogWindow", canvasGo, {0.5f, 1}, {0.5f, 1}, {0, -520}, {900, 260});
    GameObject& dialogBg = UiNode("Background", dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dialogBg.GetComponent<RectTransform>()->Stretch();
    AddImage(dialogBg, Color(0.1f, 0.12f, 0.18f, 0.85f), 30);
    auto& dialogAnim = dialog.AddComponent<ShoHidePanel>();
    dialogAnim.background = engine::Ref<RectTransform>(dialogBg.GetComponent<RectTransform>());
    auto& window = dialog.AddComponent<DialogWindow>();
    auto hint = [&](const std::string& name, const std::string& text) {
        GameObject& go = UiNode(name, dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        go.GetComponent<RectTransform>()->Stretch(30, 20, 30, 20);
        AddText(go, text, 44);
        dialogAnim.partPanels.emplace_back(go.GetComponent<RectTransform>());
        return engine::Ref<GameObject>(go);
    };
    window.teleport = hint("TeleportHint", "Teleport stone found: tap it to go up!");
    window.speed = hint("SpeedHint", "Speed booster found!");
    window.power = hint("PowerHint", "Power booster found!");
    GameObject& messageGo = UiNode("Message", dialog, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    messageGo.GetComponent<RectTransform>()->Stretch(30, 20, 30, 20);
    window.message = engine::Ref<engine::Text>(AddText(messageGo, "", 40));
    dialogAnim.partPanels.emplace_back(messageGo.GetComponent<RectTransform>());
    GameObject& close = AddButton(dialog, "Close", {1, 1}, {-10, -10}, {70, 70}, Color(0.85f, 0.3f, 0.3f));
    close.AddComponent<CloseButtonClicker>();
    engine::Ref<ShoHidePanel> dialogRef(dialogAnim);
    close.GetComponent<engine::Button>()->onClick.AddListener([dialogRef] {
        if (dialogRef) dialogRef->DisableAnimation();
    });
    dialog.SetActive(false);

    // End panel (hidden until the run ends).
    GameObject& end = UiNode("EndPanel", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(end, Color(0, 0, 0, 0.6f));
    end.AddComponent<engine::CanvasGroup>();
    auto& endPanel = end.AddComponent<EndPanel>();
    GameObject& win = UiNode("Win", end, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    AddText(win, "Island complete!", 80);
    GameObject& death = UiNode("Death", end, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    AddText(death, "Try again", 80);
    endPanel.win = engine::Ref<GameObject>(win);
    endPanel.death = engine::Ref<GameObject>(death);

    // "+N" pop-ups of money, gems and oil rise from the miner.
    GameObject& popups = UiNode("ParticleValues", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    popups.AddComponent<ParticleValuesSpawner>().parent = engine::Ref<GameObject>(popups);

    // Tap to start.
    GameObject& start = UiNode("StartPanel", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(start, Color(0, 0, 0, 0.01f));
    start.AddComponent<engine::CanvasGroup>();
    GameObject& startText = UiNode("Text", start, {0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, {900, 160});
    AddText(startText, "Tap to start", 72);
    start.AddComponent<engine::Button>();
    auto& startPanel = start.AddComponent<StartPanel>();
    engine::Ref<StartPanel> startRef(startPanel);
    start.GetComponent<engine::Button>()->onClick.AddListener([startRef] {
        if (startRef) startRef->OnClickHidePanel();
    });

    // The white veil every level opens from, on top of everything.
    GameObject& fader = UiNode("ScreenFader", canvasGo, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(fader, Color::White()).raycastTarget = false;
    fader.AddComponent<ScreenFader>();
    return canvasGo;
}

}  // namespace

engine::GameObject& BuildPresentation(engine::Scene& scene, engine::GameObject* player, float mineDepth,
                                      float mineWidth) {
    // Without a recipe: a bare island over one tunnel of the given size.
    engine::json::Json recipe = {{"name", "Bare"},
                                 {"floors", engine::json::Json::array({{{"floor", 0}, {"y", -mineDepth},
                                                                        {"tunnel", {{"xMin", -mineWidth * 0.5f}, {"xMax", mineWidth * 0.5f}}}}})}};
    return BuildPresentation(scene, player, recipe, std::map<std::string, GameObject*>{});
}

engine::GameObject& BuildPresentation(engine::Scene& scene, engine::GameObject* player, const engine::json::Json& recipe,
                                      const std::map<std::string, engine::GameObject*>& anchors) {
    GameObject& root = scene.CreateObject("Presentation");
    BuildSounds(root);
    GameObject& view = GameObject::Create("IslandView", &root.transform());
    auto& island = view.AddComponent<IslandView>();
    island.player = engine::Ref<GameObject>(player);
    island.BuildWorld(recipe, anchors);
    if (player && !player->GetComponent<StickmanSounds>()) player->AddComponent<StickmanSounds>();
    if (player && !player->GetComponent<BalonVisualController>()) {
        // The oil tank on the miner's back; its size follows the tank level.
        GameObject& tank = GameObject::Create("Balon", &player->transform());
        tank.transform().SetLocalPosition({0.0f, 1.25f, 0.35f});
        auto& r = tank.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::Meshes::Sphere;
        r.material.colour = {0.95f, 0.55f, 0.15f, 1.0f};
        r.localOffset = glm::scale(glm::mat4(1.0f), glm::vec3(0.45f, 0.6f, 0.45f));
        player->AddComponent<BalonVisualController>().balon = engine::Ref<GameObject>(tank);
    }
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
        {}, true);
}

}  // namespace game
