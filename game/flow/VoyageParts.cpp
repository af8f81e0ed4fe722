#include "game/flow/VoyageParts.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/LineRenderer.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/NextLevelTrigger.h"
#include "game/flow/StartNewLevel.h"
#include "game/level/IslandParts.h"
#include "game/level/RecipeValues.h"
#include "game/presentation/CloseButtonClicker.h"
#include "game/presentation/IslandMesh.h"
#include "game/presentation/LevelCompliteLineController.h"
#include "game/presentation/LevelComplitePanel.h"
#include "game/presentation/ModalPanel.h"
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

// The foam the boat throws up under way, on the sea's level; off while it lies at the dock. Drawn
// from the seat, in the boat's frame: the boat's objects stay as they are.
engine::MeshRenderer* BuildWake(GameObject& seat, float seaLevel) {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    if (!rs) return nullptr;
    // Just over the water, so it never flickers into it.
    const float waterY = seaLevel + 0.03f - seat.transform().position().y;
    auto& r = seat.AddComponent<engine::MeshRenderer>();
    r.mesh =
        rs->Model("BoatWake:" + std::to_string(waterY), [waterY] { return IslandMesh::BuildWake(4.0f, 1.0f, waterY); });
    const glm::vec3 fromBoat = seat.transform().localPosition();
    r.localOffset = glm::translate(glm::mat4(1.0f), {-fromBoat.x, 0.0f, -fromBoat.z});
    r.material.water = true;
    r.material.colour = {1.0f, 1.0f, 1.0f, 0.99f};  // blended: the foam thins out at its edges
    r.material.castsShadow = false;
    r.SetEnabled(false);
    return &r;
}

// The boat (the kit's model, lying in the water) with the miner's seat on its deck, behind the mast.
GameObject& BuildBoat(GameObject& dock, const glm::vec3& position, float yaw) {
    GameObject& boat = GameObject::Create("Boat", &dock.transform());
    // The position is set in world space although the boat is the dock's child, and is lowered by
    // 0.35 so that the hull lies in the water.
    boat.transform().SetPosition(position + glm::vec3(0.0f, -0.35f, 0.0f));
    boat.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    Models::Give(boat, ModelKind::Boat);
    // The seat has to be created after the model and remain the boat's last child: BuildDock finds
    // it by the index childCount() - 1, not by name.
    GameObject& seat = GameObject::Create("ShipPoint", &boat.transform());
    seat.transform().SetLocalPosition({-0.7f, 0.43f, 0.0f});
    return boat;
}

void BuildDock(IslandBuildContext& context, const Json& section) {
    engine::Transform* parent = context.levelRoot ? &context.levelRoot->transform() : nullptr;
    const std::string name = RecipeValues::String(section, "name", "Dock");
    GameObject& dock = parent ? GameObject::Create(name, parent) : context.scene.CreateObject(name);
    const glm::vec3 position = RecipeValues::Vec3(section, "position");
    dock.transform().SetPosition(position);

    const glm::vec3 exit = RecipeValues::Vec3(section, "exit", position + glm::vec3(4.0f, 0.0f, 0.0f));
    // The planks start a step out from the volume and run six units out toward the boat.
    Models::Give(dock, ModelKind::Dock, glm::translate(glm::mat4(1.0f), {1.0f, 0.05f, 0.0f}));
    GameObject& exitPoint = GameObject::Create("FirstExitPoint", &dock.transform());
    exitPoint.transform().SetPosition(exit);
    GameObject& boat = BuildBoat(dock, RecipeValues::Vec3(section, "boat", exit + glm::vec3(2.0f, 0.0f, 0.0f)),
                                 RecipeValues::Float(section, "boatYaw", 180.0f));

    auto& box = dock.AddComponent<engine::BoxCollider>();
    const glm::vec3 size = RecipeValues::Vec3(section, "size", {3.0f, 2.0f, 3.0f});
    box.SetSize(size);
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    box.SetIsTrigger(true);
    auto& trigger = dock.AddComponent<NextLevelTrigger>();
    trigger.firstExitPoint = engine::Ref<GameObject>(exitPoint);
    trigger.ship = engine::Ref<GameObject>(boat);
    trigger.shipPoint =
        engine::Ref<GameObject>(boat.transform().GetChild(boat.transform().childCount() - 1)->gameObject());
    if (GameObject* seat = trigger.shipPoint.Get())
        trigger.wake =
            engine::Ref<engine::MeshRenderer>(BuildWake(*seat, IslandMesh::FromRecipe(context.recipe).SeaLevel()));
    context.anchors["Boat"] = &boat;
    trigger.sailDistance = RecipeValues::Float(section, "sail", trigger.sailDistance);
    context.anchors["Dock"] = &dock;
}

void CheckDock(const Json& /*recipe*/, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_object()) {
        problems.push_back("dock: not an object");
        return;
    }
    for (const char* key : {"position", "exit", "boat"})
        if (!section.contains(key) || !RecipeValues::IsVec3(section[key]))
            problems.push_back(std::string("dock: needs ") + key + " [x, y, z]");
    if (section.contains("sail") &&
        (!RecipeValues::IsNumber(section, "sail") || RecipeValues::Float(section, "sail") <= 0.0f))
        problems.push_back("dock: sail must be a positive number (the boat's way out, in units)");
    if (section.contains("boatYaw") && !RecipeValues::IsNumber(section, "boatYaw"))
        problems.push_back("dock: boatYaw must be a number of degrees");
}

// ---- the prompt, the guide line and the screen ---------------------------------------------------

void BuildPrompt(IslandBuildContext& context) {
    GameObject& root = context.scene.CreateObject("LevelComplite");
    auto& prompt = root.AddComponent<LevelComplite>();
    auto dock = context.anchors.find("Dock");
    if (dock == context.anchors.end()) return;

    // A golden arrow bobbing over the dock while the prompt is up, pointing down at it.
    GameObject& marker = GameObject::Create("DockMarker", &root.transform());
    marker.transform().SetPosition(dock->second->transform().position() + glm::vec3(0.0f, 2.6f, 0.0f));
    GameObject& arrow = GameObject::Create("Arrow", &marker.transform());
    Models::Give(arrow, ModelKind::DockMarker);
    prompt.parentChildrens.emplace_back(marker);

    GameObject& line = GameObject::Create("GuideLine", &root.transform());
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.width = 0.18f;
    renderer.colour = {1.0f, 0.86f, 0.2f, 1.0f};
    renderer.dashLength = 0.6f;
    renderer.gapLength = 0.4f;
    auto& guide = line.AddComponent<LevelCompliteLineController>();
    guide.lineRenderer = engine::Ref<engine::LineRenderer>(renderer);
    guide.endPoint = engine::Ref<GameObject>(dock->second);
    if (auto entrance = context.anchors.find("MineEntrance"); entrance != context.anchors.end())
        guide.mineEnterPoint = engine::Ref<GameObject>(entrance->second);
    guide.speedMaterial = 1.5f;
    prompt.lineRenderer = engine::Ref<GameObject>(line);
    marker.SetActive(false);
    line.SetActive(false);
}

void BuildLevelCompletePanel(GameObject& layer) {
    GameObject& banner = PanelBuilder::Node("LevelComplitePanel", layer, {0.5f, 1}, {0.5f, 1}, {0, -770}, {880, 200});
    PanelBuilder::AddImage(banner, Color(0.08f, 0.1f, 0.16f, 0.85f), 36).raycastTarget = false;
    // Under the hint window: across a portrait screen, under the counters on a wide one (clear of
    // the shop panels at the right).
    ScreenPlacement::Add(banner, {{0.5f, 1}, {0.5f, 0.5f}, {0, -770}}, {{0, 1}, {0, 1}, {30, -400}});
    auto& group = banner.AddComponent<engine::CanvasGroup>();
    auto& panel = banner.AddComponent<LevelComplitePanel>();
    panel.group = engine::Ref<engine::CanvasGroup>(group);
    GameObject& title = PanelBuilder::Node("Title", banner, {0, 1}, {1, 1}, {0, -55}, {-40, 90});
    panel.title =
        engine::Ref<engine::Text>(PanelKit::AddLabel(title, "levelCompleteTitle", 64, Color(1.0f, 0.84f, 0.2f)));
    GameObject& hint = PanelBuilder::Node("Hint", banner, {0, 0}, {1, 0}, {0, 55}, {-60, 90});
    auto& hintText = PanelKit::AddLabel(hint, "levelCompleteHint", 36);
    hintText.autoSize = true;
    hintText.minFontSize = 24;
    panel.hint = engine::Ref<engine::Text>(hintText);
    banner.SetActive(false);
}

void BuildDockPanel(GameObject& canvas) {
    GameObject& dock = PanelBuilder::Fill("DockPanel", canvas);
    auto& panel = dock.AddComponent<StartNewLevel>();
    engine::Ref<StartNewLevel> ref(panel);
    auto take = [ref] {
        if (StartNewLevel* p = ref.Get()) p->OnClickButton();
    };
    // The dock's offer is a modal: while it is up nothing below it takes a press and the miner stays
    // on the dock, so the way off is its own close button.
    auto addClose = [ref](GameObject& sheet) -> GameObject& {
        GameObject& close =
            PanelKit::IconButton(sheet, "Close", {1, 1}, {-10, -10}, engine::IconShape::Cross, PanelKit::Stop, 80);
        close.AddComponent<CloseButtonClicker>();
        close.GetComponent<engine::Button>()->onClick.AddListener([ref] {
            if (StartNewLevel* p = ref.Get()) p->DisablePanel();
        });
        return close;
    };
    const Color sheet(0.1f, 0.13f, 0.2f, 0.92f);

    // Low on the screen, under the miner standing on the dock, clear of the banner advert.
    GameObject& free = PanelBuilder::Node("FreeSkipLevel", dock, {0.5f, 0}, {0.5f, 0}, {0, 340}, {1000, 300});
    ShoHidePanel& freePop = PanelBuilder::AddPopPanel(free, sheet);
    GameObject& freeText = PanelBuilder::Node("Text", free, {0, 1}, {1, 1}, {0, -75}, {-80, 110});
    PanelKit::AddLabel(freeText, "dockFreePassage", 42);
    PanelBuilder::AddPart(freePop, freeText);
    engine::Button& freeButton =
        PanelBuilder::AddButton(free, "SetSail", {0, -70}, {480, 110}, Color(0.3f, 0.75f, 0.35f), "dockSetSail");
    freeButton.onClick.AddListener(take);
    PanelBuilder::AddPart(freePop, freeButton.gameObject());
    PanelBuilder::AddPart(freePop, addClose(free));
    ModalPanel::Add(free);

    GameObject& buy = PanelBuilder::Node("BuySkipLevel", dock, {0.5f, 0}, {0.5f, 0}, {0, 340}, {1000, 330});
    ShoHidePanel& buyPop = PanelBuilder::AddPopPanel(buy, sheet);
    GameObject& buyText = PanelBuilder::Node("Text", buy, {0, 1}, {1, 1}, {0, -55}, {-80, 90});
    PanelKit::AddLabel(buyText, "dockPaidPassage", 40);
    PanelBuilder::AddPart(buyPop, buyText);
    engine::Text& cost = PanelBuilder::AddCostRow(buy, {0, 15});
    panel.costText = engine::Ref<engine::Text>(cost);
    PanelBuilder::AddPart(buyPop, cost.transform().parent()->gameObject());
    engine::Button& buyButton =
        PanelBuilder::AddButton(buy, "BuySkip", {0, -100}, {480, 110}, Color(0.95f, 0.6f, 0.2f), "dockSetSail");
    buyButton.onClick.AddListener(take);
    PanelBuilder::AddPart(buyPop, buyButton.gameObject());
    PanelBuilder::AddPart(buyPop, addClose(buy));
    ModalPanel::Add(buy);

    panel.freeSkipLevel = engine::Ref<ShoHidePanel>(freePop);
    panel.buySkipLevel = engine::Ref<ShoHidePanel>(buyPop);
    panel.buySkip = engine::Ref<engine::Button>(buyButton);
}

void BuildVoyageScreen(IslandBuildContext& context, const Json& /*section*/) {
    BuildPrompt(context);
    GameObject* canvas = PanelBuilder::Canvas(context.scene);
    if (!canvas) return;
    BuildLevelCompletePanel(ScreenLayers::Of(*canvas, ScreenLayer::Banners));
    auto dock = context.anchors.find("Dock");
    if (dock == context.anchors.end()) return;
    BuildDockPanel(ScreenLayers::Of(*canvas, ScreenLayer::Modals));
    // At the top, where the counters were: the play screen is hidden while sailing, and the dock's
    // sheet at the bottom may still be folding away.
    // On a dark pill: the sky and the sea behind it are as light as the text. The pill takes no
    // press, so a tap on it skips like a tap anywhere.
    GameObject& hint = PanelBuilder::Node("SkipHint", ScreenLayers::Of(*canvas, ScreenLayer::Banners), {0.5f, 1},
                                          {0.5f, 1}, {0, -220}, {560, 100});
    PanelBuilder::AddImage(hint, Color(0.08f, 0.1f, 0.16f, 0.6f), 50).raycastTarget = false;
    PanelKit::Outline(PanelKit::AddLabel(PanelBuilder::Fill("Text", hint), "tapToSkip", 50));
    if (auto* trigger = dock->second->GetComponent<NextLevelTrigger>())
        trigger->skipHint = engine::Ref<GameObject>(hint);
    hint.SetActive(false);
}

}  // namespace

void RegisterVoyageParts() {
    // The order matters: at 420 the dock is in the anchors before the screen part reads them at
    // 850. If the screen part ran first, the marker, guide line, dock panel and skip hint would be
    // left out.
    IslandParts::Register("dock", 420, BuildDock, CheckDock);
    // After the game screen exists (presentation, 800).
    IslandParts::Register("voyageScreen", 850, BuildVoyageScreen, {}, true);
}

}  // namespace game
