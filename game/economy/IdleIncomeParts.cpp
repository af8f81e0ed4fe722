#include "game/economy/IdleIncomeParts.h"

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/ColouredPiece.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/economy/IdleIncomeOpenPanelTrigger.h"
#include "game/economy/IdleIncomePanel.h"
#include "game/economy/IdleIncomeSound.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/level/IslandParts.h"
#include "game/level/IslandPieces.h"
#include "game/level/RecipeValues.h"
#include "game/presentation/DefaultButtonDisableSound.h"
#include "game/presentation/Models.h"
#include "game/presentation/PanelBuilder.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/ScreenPlacement.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::json::Json;

namespace {

GameObject& Part(const std::string& name, GameObject& parent, const glm::vec3& worldPosition) {
    return IslandPieces::Point(parent, name, worldPosition);
}

engine::BoxCollider& Volume(GameObject& go, const glm::vec3& size) { return IslandPieces::StandingVolume(go, size); }

constexpr glm::vec4 kGlass{0.7f, 0.85f, 0.95f, 0.35f};
constexpr glm::vec4 kOil{0.12f, 0.1f, 0.12f, 1.0f};

void BuildIdleIncome(IslandBuildContext& context, const Json& section) {
    engine::Transform* parent = context.levelRoot ? &context.levelRoot->transform() : nullptr;
    GameObject& go = parent ? GameObject::Create("IdleIncome", parent) : context.scene.CreateObject("IdleIncome");
    const glm::vec3 position = RecipeValues::Vec3(section, "position");
    go.transform().SetPosition(position);
    const glm::vec3 size = RecipeValues::Vec3(section, "size", {3.0f, 2.0f, 3.0f});
    const glm::vec3 tankAt = RecipeValues::Vec3(section, "tank", position + glm::vec3(2.0f, 0.0f, -2.0f));

    // The stand where the station is bought stays when the station is not built yet.
    GameObject& stand = Part("IdleIncomePanelVolume", go, position);
    Volume(stand, size);
    Models::Give(stand, ModelKind::IdlePad, glm::scale(glm::mat4(1.0f), {size.x / 3.0f, 1.0f, size.z / 3.0f}));

    GameObject& station = Part("Station", go, position);
    GameObject& base = Part("Base", station, position);
    Models::Give(base, ModelKind::IdleBase);
    GameObject& pump = Part("Pump", station, position);
    // The pump stands on the plot's tank side: mirrored where the tank is to the left.
    const bool tankLeft = tankAt.x < position.x;
    if (engine::MeshRenderer* r = Models::Give(pump, ModelKind::IdleIncome,
                                               glm::scale(glm::mat4(1.0f), {tankLeft ? -1.0f : 1.0f, 1.0f, 1.0f})))
        r->material.doubleSided = tankLeft;
    GameObject& pipe = Part("Pipe", station, (position + tankAt) * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f));
    // Out of the pump's side toward the tank, and along under it to its middle.
    const glm::vec3 mid = pipe.transform().position();
    const float out = tankLeft ? -1.05f : 1.05f;
    Models::GivePipe(pipe, position + glm::vec3(out, 0.5f, 0.0f) - mid, tankAt + glm::vec3(0.0f, 0.5f, 0.0f) - mid);

    // The tank (the kit's model) with a sight glass in front that shows the oil inside.
    GameObject& tankRoot = Part("TankIncome", station, tankAt);
    GameObject& tankBody = Part("TankBody", tankRoot, tankAt + glm::vec3(0.0f, 0.55f, -1.05f));
    engine::ColouredPiece::Dress(tankBody, engine::Meshes::Cube, {0.0f, 0.85f, 0.0f}, {0.36f, 1.74f, 0.06f}, kGlass);
    GameObject& surface =
        Part("OilSurface", tankBody, tankBody.transform().position() + glm::vec3(0.0f, 0.02f, -0.02f));
    auto& tank = surface.AddComponent<IdleIncomeTankOil>();
    // The tank sizes and moves both pieces by their local offsets as it fills.
    tank.body = engine::Ref<engine::MeshRenderer>(
        engine::ColouredPiece::Add(surface, "OilBody", engine::Meshes::Cube, {}, {0.3f, 1.0f, 0.05f}, kOil));
    tank.surface = engine::Ref<engine::MeshRenderer>(engine::ColouredPiece::Add(
        surface, "OilTop", engine::Meshes::Cube, {}, {0.3f, 1.0f, 0.05f}, {0.4f, 0.32f, 0.45f, 1.0f}));
    tank.tankHeight = 1.7f;

    GameObject& collect = Part("CollectVolume", station, tankAt);
    Volume(collect, {3.0f, 2.0f, 3.0f});
    auto& trigger = collect.AddComponent<IdleIncomeTrigger>();
    trigger.pumpPartAnimation = {engine::Ref<GameObject>(base), engine::Ref<GameObject>(pump),
                                 engine::Ref<GameObject>(pipe), engine::Ref<GameObject>(tankRoot)};
    trigger.tank = engine::Ref<IdleIncomeTankOil>(tank);
    trigger.OilIndex = RecipeValues::Int(section, "oil", 0);

    GameObject& hum = Part("HumVolume", station, position);
    hum.transform().SetLocalScale({8.0f, 1.0f, 8.0f});
    Volume(hum, {1.0f, 2.0f, 1.0f});
    hum.AddComponent<IdleIncomeSound>().multiplyScale = 1.0f;

    stand.AddComponent<IdleIncomeOpenPanelTrigger>().income = engine::Ref<IdleIncomeTrigger>(trigger);
    // The island's look dresses these two with the kit's station and tank.
    context.anchors["IdleIncome"] = &pump;
    context.anchors["IdleIncomeTank"] = &tankRoot;
}

// Problems are appended to the list, so one pass can report several. A section that is not an
// object ends the check at once, as its keys can't be looked up.
void CheckIdleIncome(const Json& recipe, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_object()) {
        problems.push_back("idleIncome: not an object");
        return;
    }
    for (const char* key : {"position", "tank"})
        if (!section.contains(key) || !RecipeValues::IsVec3(section[key]))
            problems.push_back(std::string("idleIncome: needs ") + key + " [x, y, z]");
    (void)recipe;
    // A missing "oil" passes, and the builder then uses kind 0. Only the lower bound is tested
    // here; IdleIncomeTrigger::Collect compares the index with the size of the oil tables at run
    // time.
    if (section.contains("oil") && (!RecipeValues::IsInt(section, "oil") || RecipeValues::Int(section, "oil") < 0))
        problems.push_back("idleIncome: oil must be an oil kind (a non-negative integer)");
}

void BuildIdleIncomeScreen(IslandBuildContext& context, const Json& /*section*/) {
    if (context.anchors.find("IdleIncome") == context.anchors.end()) return;
    GameObject* canvas = PanelBuilder::Canvas(context.scene);
    if (!canvas) return;
    GameObject& go = PanelBuilder::Node("IdleIncomePanel", ScreenLayers::Of(*canvas, ScreenLayer::WorldPanels),
                                        {0.5f, 0}, {0.5f, 0}, {0, 460}, {900, 520});
    // On a portrait screen low, but clear of the advert strip along the bottom edge.
    ScreenPlacement::Add(go, {{0.5f, 0}, {0.5f, 0.5f}, {0, 460}}, {{1, 0.5f}, {1, 0.5f}, {-20, -100}});
    ShoHidePanel& pop = PanelBuilder::AddPopPanel(go, Color(0.1f, 0.13f, 0.2f, 0.92f));
    auto& panel = go.AddComponent<IdleIncomePanel>();

    GameObject& title = PanelBuilder::Node("Title", go, {0, 1}, {1, 1}, {0, -70}, {-60, 90});
    PanelKit::AddLabel(title, "idleIncomeTitle", 60, Color(1.0f, 0.84f, 0.3f));
    PanelKit::Icon(title, "Icon", {0, 0.5f}, {70, 0}, 90, engine::IconShape::IdleStation, Color(1.0f, 0.84f, 0.3f));
    PanelBuilder::AddPart(pop, title);
    // Two lines of the caption fit above the price row.
    GameObject& caption = PanelBuilder::Node("Value", go, {0, 1}, {1, 1}, {0, -175}, {-80, 110});
    panel.value = engine::Ref<engine::Text>(PanelBuilder::AddText(caption, "", 42));
    PanelBuilder::AddPart(pop, caption);
    engine::Text& cost = PanelBuilder::AddCostRow(go, {0, -20});
    panel.costUpgrade = engine::Ref<engine::Text>(cost);
    PanelBuilder::AddPart(pop, cost.transform().parent()->gameObject());

    engine::Ref<IdleIncomePanel> ref(panel);
    engine::Button& buy =
        PanelBuilder::AddButton(go, "ButtonBuy", {-170, -170}, {420, 130}, Color(0.3f, 0.75f, 0.35f), "buttonBuy");
    buy.onClick.AddListener([ref] {
        if (IdleIncomePanel* p = ref.Get()) p->OnClickUpgradeButton();
    });
    buy.gameObject().AddComponent<DefaultButtonDisableSound>();
    PanelBuilder::AddPart(pop, buy.gameObject());
    engine::Button& reward = PanelBuilder::AddButton(go, "ButtonReward", {230, -170}, {340, 130},
                                                     Color(0.3f, 0.55f, 0.95f), "buttonWatchVideo");
    reward.onClick.AddListener([ref] {
        if (IdleIncomePanel* p = ref.Get()) p->OnClickRewardButton();
    });
    reward.gameObject().AddComponent<DefaultButtonDisableSound>();
    PanelBuilder::AddPart(pop, reward.gameObject());
    panel.buttonBuy = engine::Ref<engine::Button>(buy);
    panel.buttonReward = engine::Ref<engine::Button>(reward);
    go.SetActive(false);
}

}  // namespace

void RegisterIdleIncomeParts() {
    IslandParts::Register("idleIncome", 430, BuildIdleIncome, CheckIdleIncome);
    IslandParts::Register("idleIncomeScreen", 860, BuildIdleIncomeScreen, {}, true);
}

}  // namespace game
