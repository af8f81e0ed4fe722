#include "game/mining/FindsParts.h"

#include "game/presentation/BusterDisableButtonSound.h"
#include "game/presentation/PanelBuilder.h"
#include "game/presentation/PanelKit.h"

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/scene_render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BoosterController.h"
#include "game/economy/BoosterSettings.h"
#include "game/economy/PowerBonusUI.h"
#include "game/economy/SpeedBonusUI.h"
#include "game/flow/GameSettings.h"
#include "game/level/RecipeValues.h"
#include "game/mining/ChestSpawner.h"
#include "game/mining/MiningParts.h"
#include "game/mining/SecretFloorParts.h"
#include "game/mining/SecretFloorRandomize.h"
#include "game/mining/TeleportPanel.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

using engine::json::Json;

namespace {

// What an entry calls its kind: its "template", else its "kind".
std::string KindName(const Json& entry) {
    return RecipeValues::String(entry, entry.is_object() && entry.contains("template") ? "template" : "kind");
}

}  // namespace

const FindsTemplates::Kind* FindsParts::KindOf(const Json& entry) {
    if (entry.is_object() && entry.contains("template")) return FindsTemplates::OfTemplate(KindName(entry));
    return FindsTemplates::Find(KindName(entry));
}

void FindsParts::BuildChests(IslandBuildContext& context, const Json& section) {
    engine::GameObject& parent = MiningParts::MakeChild(context, "Finds");
    int i = 0;
    for (const Json& entry : section.is_array() ? section : Json::array()) {
        const std::string name = RecipeValues::String(entry, "name", "Openable" + std::to_string(i++));
        const FindsTemplates::Kind* kind = KindOf(entry);
        if (!kind) {
            engine::Log::Error("IslandBuilder: chest {} of unknown kind \"{}\"; skipped", name,
                               KindName(entry).substr(0, 64));
            continue;
        }
        engine::GameObject& go =
            engine::Instantiate(kind->build, RecipeValues::Vec3(entry, "position"),
                                glm::quat(glm::radians(RecipeValues::Vec3(entry, "rotation"))), &parent.transform());
        go.SetName(name);
        if (kind->settle) kind->settle(go, entry);
        context.anchors[name] = &go;
    }
}

void FindsParts::CheckChests(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("chests: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i) {
        const std::string at = RecipeValues::Where("chests", i);
        const Json& entry = section[i];
        if (!entry.is_object()) {
            problems.push_back(at + ": not an object");
            continue;
        }
        const FindsTemplates::Kind* kind = KindOf(entry);
        if (!kind) problems.push_back(at + ": unknown kind \"" + KindName(entry).substr(0, 64) + "\"");
        else if (kind->check) kind->check(entry, at, problems);
        if (!RecipeValues::IsVec3(entry.value("position", Json()))) problems.push_back(at + ": no position");
    }
}

// Creates the booster components and one hidden glow for each of the two boosters. The glows hang
// on the player only if the Player anchor is already there; otherwise they stay under the boosters
// object, so the player has to be built first.
void FindsParts::BuildBoosters(IslandBuildContext& context, const Json&) {
    engine::GameObject& go = MiningParts::MakeChild(context, "Boosters");
    go.AddComponent<BoosterSettings>();
    auto& controller = go.AddComponent<BoosterController>();
    // A glow at the miner's feet while a booster runs: red for power, green for speed.
    engine::GameObject* player = context.anchors.count("Player") ? context.anchors["Player"] : nullptr;
    // Returns a Ref that goes into the controller's power or speed list. The glow is created
    // inactive, so nothing shows until it is switched on.
    auto effect = [&](const std::string& name, const glm::vec4& colour) {
        engine::GameObject& e = engine::GameObject::Create(name, player ? &player->transform() : &go.transform());
        e.transform().SetLocalPosition({0, 0.1f, 0});
        auto& burst = e.AddComponent<engine::ParticleBurst>();
        burst.settings.colour = colour;
        burst.settings.count = 30;
        burst.settings.gravity = 1.5f;
        e.SetActive(false);
        return engine::Ref<engine::GameObject>(&e);
    };
    controller.power.push_back(effect("PowerEffect", {1.0f, 0.35f, 0.2f, 1.0f}));
    controller.speed.push_back(effect("SpeedEffect", {0.4f, 1.0f, 0.35f, 1.0f}));
}

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

// Returns the image so that callers can go on to change it, as the badges do by turning off their
// raycast target.
engine::Image& Fill(GameObject& go, Color colour, float radius, bool ellipse = false) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    if (ellipse) image.shape = engine::ImageShape::Ellipse;
    return image;
}

// A zero box means the text stretches over its whole parent and the position is ignored. With a
// box, the text is centred on the parent and shifted by the position, as for the teleport caption,
// 200 by 50 and 60 below the centre.
engine::Text& Label(GameObject& parent, const std::string& text, float size, glm::vec2 position = {0, 0},
                    glm::vec2 box = {0, 0}) {
    GameObject& go = GameObject::Create("Text", &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    if (box == glm::vec2(0.0f)) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.Stretch();
    } else {
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.anchoredPosition = position;
        rect.sizeDelta = box;
    }
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = Color::White();
    return t;
}

template <class UI>
void BoosterButton(GameObject& screen, const std::string& name, const std::string& term, engine::IconShape shape,
                   float y, Color colour) {
    GameObject& panel = PanelBuilder::Node(name, screen, {0, 0.5f}, {130, y}, {200, 300});
    auto& ui = panel.AddComponent<UI>();
    GameObject& container = PanelBuilder::Node("ContainerBoost", panel, {0.5f, 1}, {0, -90}, {180, 180});
    Fill(container, colour, 90, true);
    container.AddComponent<engine::Button>();
    container.AddComponent<BusterDisableButtonSound>();
    // The booster's picture over its name; with none in hand the same button plays a video for one,
    // so its face shows the video mark and says so.
    GameObject& face = PanelBuilder::Node("DefaultButton", container, {0.5f, 0.5f}, {0, 0}, {180, 180});
    PanelKit::Icon(face, "Icon", {0.5f, 0.5f}, {0, 28}, 76, shape, Color::White());
    Label(face, engine::Localization::Text(term), 34, {0, -40}, {170, 50});
    GameObject& ad = PanelBuilder::Node("AdButton", container, {0.5f, 0.5f}, {0, 0}, {180, 180});
    PanelKit::Icon(ad, "Video", {0.5f, 0.5f}, {0, 40}, 64, engine::IconShape::Video, Color::White());
    Label(ad, engine::Localization::Text(term), 32, {0, -8}, {170, 44});
    GameObject& watch = PanelBuilder::Node("Watch", ad, {0.5f, 0.5f}, {0, -50}, {150, 40});
    auto& watchText = PanelKit::AddLabel(watch, "buttonWatchVideo", 24);
    watchText.autoSize = true;
    watchText.minFontSize = 14;
    // The count of charges in hand belongs to the face that spends one: with none left the video
    // face stands alone, rather than a "0" over it while the last charge runs.
    GameObject& badge = PanelBuilder::Node("Count", face, {1, 1}, {-20, -20}, {70, 70});
    Fill(badge, Color(0.9f, 0.2f, 0.2f, 1.0f), 35, true).raycastTarget = false;
    ui.countBoost = engine::Ref<engine::Text>(Label(badge, "0", 40));
    GameObject& row = PanelBuilder::Node("TextParent", panel, {0.5f, 0}, {0, 40}, {200, 70});
    GameObject& holder = PanelBuilder::Node("ContainerTimer", row, {0.5f, 0.5f}, {0, 0}, {200, 70});
    Fill(holder, Color(0, 0, 0, 0.55f), 30).raycastTarget = false;
    ui.timer = engine::Ref<engine::Text>(Label(holder, "00:00", 44));
    ui.containerBoost = engine::Ref<GameObject>(&container);
    ui.button = engine::Ref<engine::Button>(container.GetComponent<engine::Button>());
    ui.defaultButton = engine::Ref<GameObject>(&face);
    ui.adButton = engine::Ref<GameObject>(&ad);
    ui.textParent = engine::Ref<GameObject>(&row);
    ui.containerTimer = engine::Ref<GameObject>(&holder);
}

}  // namespace

void FindsParts::BuildScreen(IslandBuildContext& context, const Json&) {
    GameObject* screen = nullptr;
    for (GameObject* go : context.scene.AllObjects())
        if (go->name() == "GamePanel" && go->GetComponent<RectTransform>()) screen = go;
    if (!screen) {
        engine::Log::Warning("IslandBuilder: no game screen; the teleport and booster buttons are not built");
        return;
    }
    GameObject& teleport = PanelBuilder::Node("TeleportPanel", *screen, {1, 0.5f}, {-130, 0}, {200, 200});
    Fill(teleport, Color(0.35f, 0.3f, 0.85f, 1.0f), 100, true);
    auto& button = teleport.AddComponent<engine::Button>();
    teleport.AddComponent<BusterDisableButtonSound>();
    PanelKit::Icon(teleport, "Stone", {0.5f, 0.5f}, {0, 22}, 100, engine::IconShape::TeleportStone,
                   Color(0.45f, 0.95f, 1.0f, 1.0f))
        .detail = Color(1, 1, 1, 0.9f);
    Label(teleport, engine::Localization::Text("teleport"), 34, {0, -60}, {200, 50});
    auto& panel = teleport.AddComponent<TeleportPanel>();
    panel.button = engine::Ref<engine::Button>(&button);
    teleport.SetActive(false);

    BoosterButton<PowerBonusUI>(*screen, "PowerBonusUI", "boosterPower", engine::IconShape::Power, 0,
                                Color(0.9f, 0.35f, 0.2f, 1.0f));
    BoosterButton<SpeedBonusUI>(*screen, "SpeedBonusUI", "boosterSpeed", engine::IconShape::Speed, -320,
                                Color(0.3f, 0.75f, 0.3f, 1.0f));
}

void FindsParts::BuildChestPoints(IslandBuildContext& context, const Json& section) {
    engine::GameObject& go = MiningParts::MakeChild(context, "ChestSpawner");
    auto& spawner = go.AddComponent<ChestSpawner>();
    spawner.countInLevel = RecipeValues::Int(section, "countInLevel", 0);
    spawner.radius = RecipeValues::Float(section, "radius", spawner.radius);
    int i = 0;
    for (const Json& p : RecipeValues::Array(section, "points")) {
        engine::GameObject& point = engine::GameObject::Create("ChestPoint" + std::to_string(i++), &go.transform());
        if (RecipeValues::IsVec3(p))
            point.transform().SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    }
    spawner.FindAllPoint();
    context.anchors["ChestSpawner"] = &go;
}

void FindsParts::CheckChestPoints(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_object()) {
        problems.push_back("chestPoints: not an object");
        return;
    }
    if (section.contains("countInLevel") &&
        (!RecipeValues::IsInt(section, "countInLevel") || RecipeValues::Int(section, "countInLevel") < 0))
        problems.push_back("chestPoints: countInLevel must be a whole number from 0");
    if (section.contains("radius") &&
        (!RecipeValues::IsNumber(section, "radius") || !(RecipeValues::Float(section, "radius") >= 0.0f) ||
         RecipeValues::Float(section, "radius") > 10.0f))
        problems.push_back("chestPoints: radius must be a length from 0 to 10");
    // A spot that is no position would put its chest at the island's origin.
    const Json& points = RecipeValues::Array(section, "points");
    for (size_t i = 0; i < points.size(); ++i)
        if (!RecipeValues::IsVec3(points[i]))
            problems.push_back(RecipeValues::Where("chestPoints.points", i) + ": not a position [x, y, z]");
}

// Builds the randomizer with its backgrounds, candidate spots and default object names.
void FindsParts::BuildSecretSpots(IslandBuildContext& context, const Json& section) {
    // The older form is a bare array of spots.
    const Json& spots = section.is_array() ? section : RecipeValues::Array(section, "spots");
    if (spots.empty()) return;  // an island without secret floors has no randomizer
    engine::GameObject& go = MiningParts::MakeChild(context, "SecretFloorRandomize");
    auto& randomizer = go.AddComponent<SecretFloorRandomize>();
    int b = 0;
    for (const Json& background : RecipeValues::Array(section, "backgrounds")) {
        engine::GameObject& wall = SecretFloorParts::BuildBackground(go, background, b++);
        // The wall is built even when the recipe marks it inactive, so it exists in the scene and
        // can be shown later.
        if (!background.value("active", true)) wall.SetActive(false);
    }
    int i = 0;
    for (const Json& spot : spots) {
        engine::GameObject& s = engine::GameObject::Create("SecretSpot" + std::to_string(i++), &go.transform());
        s.transform().SetPosition(RecipeValues::Vec3(spot, "position"));
        // Spots are kept in recipe order, next to the background walls under the same parent.
        randomizer.points.emplace_back(&s);
    }
    for (const Json& name : RecipeValues::Array(section, "defaults"))
        if (name.is_string()) randomizer.defaultSecretObjects.push_back(name.get<std::string>());
}

void FindsParts::CheckSecretSpots(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (section.is_array()) return;  // the older form: spots only
    if (!section.is_object()) {
        problems.push_back("secretSpots: neither an object nor an array of spots");
        return;
    }
    // A default is placed by its place among the balance's secret-floor templates, which the
    // balance check holds to the ones the game has.
    const auto& templates = GameSettings::Data().GetSecretPrefabs();
    const Json& defaults = RecipeValues::Array(section, "defaults");
    for (size_t i = 0; i < defaults.size(); ++i) {
        const std::string at = RecipeValues::Where("secretSpots.defaults", i);
        if (!defaults[i].is_string()) {
            problems.push_back(at + ": not the name of a secret floor");
            continue;
        }
        const std::string name = defaults[i].get<std::string>();
        if (std::find(templates.begin(), templates.end(), name) == templates.end())
            problems.push_back(at + ": unknown secret floor \"" + name.substr(0, 64) + "\"");
    }
}

void RegisterFindsParts() {
    IslandParts::Register("chests", 500, &FindsParts::BuildChests, &FindsParts::CheckChests, false);
    IslandParts::Register("chestPoints", 510, &FindsParts::BuildChestPoints, &FindsParts::CheckChestPoints, false);
    IslandParts::Register("secretSpots", 520, &FindsParts::BuildSecretSpots, &FindsParts::CheckSecretSpots, false);
    IslandParts::Register("boosters", 620, &FindsParts::BuildBoosters, {}, true);
    IslandParts::Register("findsScreen", 810, &FindsParts::BuildScreen, {}, true);
}

}  // namespace game
