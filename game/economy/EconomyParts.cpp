#include "game/economy/EconomyParts.h"
#include "game/economy/StagingParts.h"

#include "game/presentation/PanelBuilder.h"
#include "game/presentation/PanelKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/ColouredPiece.h"
#include "engine/scene_render/LineRenderer.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BoxMeshCreator.h"
#include "game/economy/ButtonPulse.h"
#include "game/economy/GemShopTrigger.h"
#include "game/economy/LineRendererOilPump.h"
#include "game/economy/MineUpgradePanel.h"
#include "game/economy/MineUpgradeTrigger.h"
#include "game/economy/OilCheckMark.h"
#include "game/economy/OilPumpPanel.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/economy/OilShopTrigger.h"
#include "game/economy/ToolsPanel.h"
#include "game/economy/ToolsShopTrigger.h"
#include "game/level/IslandPieces.h"
#include "game/level/RecipeValues.h"
#include "game/mining/MoneySpawner.h"
#include "game/mining/ToolsUpgradeEffectController.h"
#include "game/presentation/DefaultButtonDisableSound.h"
#include "game/presentation/Models.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/ScreenPlacement.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

using engine::GameObject;
using engine::json::Json;

namespace {

// ---- models: flat-shaded pieces in the island's low-poly look ----------------------------------

struct Palette {
    static constexpr glm::vec4 Wood{0.62f, 0.42f, 0.24f, 1.0f};
    static constexpr glm::vec4 DarkWood{0.42f, 0.27f, 0.15f, 1.0f};
    static constexpr glm::vec4 Steel{0.55f, 0.58f, 0.62f, 1.0f};
    static constexpr glm::vec4 DarkSteel{0.28f, 0.30f, 0.33f, 1.0f};
    static constexpr glm::vec4 PumpRed{0.80f, 0.22f, 0.16f, 1.0f};
    static constexpr glm::vec4 OilTank{0.95f, 0.72f, 0.20f, 1.0f};
    static constexpr glm::vec4 Roof{0.25f, 0.45f, 0.75f, 1.0f};
    static constexpr glm::vec4 Skin{0.95f, 0.80f, 0.62f, 1.0f};
    static constexpr glm::vec4 Shirt{0.20f, 0.55f, 0.35f, 1.0f};
    static constexpr glm::vec4 Oil{0.08f, 0.07f, 0.06f, 1.0f};
    static constexpr glm::vec4 Glass{0.75f, 0.88f, 0.95f, 0.35f};
    static constexpr glm::vec4 Ghost{0.72f, 0.88f, 1.0f, 0.5f};  // a pale blueprint of what can be built
    static constexpr glm::vec4 Green{0.25f, 0.75f, 0.30f, 1.0f};
    static constexpr glm::vec4 Red{0.85f, 0.20f, 0.18f, 1.0f};
};

// One piece of a model: its own object (so it can be shown, scaled and turned), drawn as a
// built-in mesh of the given size.
engine::MeshRenderer& Piece(GameObject& parent, const std::string& name, engine::MeshId mesh, const glm::vec3& position,
                            const glm::vec3& size, const glm::vec4& colour, const glm::vec3& euler = glm::vec3(0.0f)) {
    // Cylinders and capsules are 2 high as built; sizes here are whole extents.
    glm::vec3 s = size;
    if (mesh == engine::Meshes::Cylinder || mesh == engine::Meshes::Capsule) s.y *= 0.5f;
    engine::MeshRenderer& r = engine::ColouredPiece::Add(parent, name, mesh, position, s, colour);
    r.gameObject().transform().SetLocalEulerAngles(euler);
    return r;
}

engine::BoxCollider& TriggerVolume(GameObject& go, const glm::vec3& size) {
    return IslandPieces::StandingVolume(go, size);
}

GameObject& Root(IslandBuildContext& context, const std::string& name, const Json& entry) {
    GameObject& go = context.levelRoot ? GameObject::Create(name, &context.levelRoot->transform())
                                       : context.scene.CreateObject(name);
    // The recipe's position and rotation are set as world values after the object has its parent,
    // so a level root that is moved or turned does not shift them.
    go.transform().SetPosition(RecipeValues::Vec3(entry, "position"));
    go.transform().SetEulerAngles(RecipeValues::Vec3(entry, "rotation"));
    // Other parts find the object by this name. Names need to be unique, because a second entry
    // with the same name replaces the first in the map.
    context.anchors[name] = &go;
    return go;
}

// A shop keeper: legs, body, arms and a head the gem seller turns; returns the head.
GameObject& Keeper(GameObject& parent, const glm::vec3& at) {
    GameObject& keeper = GameObject::Create("Keeper", &parent.transform());
    keeper.transform().SetLocalPosition(at);
    Piece(keeper, "Legs", engine::Meshes::Cube, {0.0f, 0.4f, 0.0f}, {0.35f, 0.8f, 0.25f}, Palette::DarkSteel);
    Piece(keeper, "Body", engine::Meshes::Capsule, {0.0f, 1.15f, 0.0f}, {0.5f, 0.9f, 0.35f}, Palette::Shirt);
    Piece(keeper, "ArmL", engine::Meshes::Cube, {-0.33f, 1.15f, 0.0f}, {0.12f, 0.6f, 0.12f}, Palette::Shirt,
          {0, 0, 12});
    Piece(keeper, "ArmR", engine::Meshes::Cube, {0.33f, 1.15f, 0.0f}, {0.12f, 0.6f, 0.12f}, Palette::Shirt,
          {0, 0, -12});
    GameObject& head = GameObject::Create("Head", &keeper.transform());
    head.transform().SetLocalPosition({0.0f, 1.8f, 0.0f});
    Piece(head, "Face", engine::Meshes::Sphere, glm::vec3(0.0f), glm::vec3(0.38f), Palette::Skin);
    Piece(head, "Cap", engine::Meshes::Cylinder, {0.0f, 0.17f, 0.0f}, {0.4f, 0.1f, 0.4f}, Palette::Roof);
    Piece(head, "Nose", engine::Meshes::Cube, {0.0f, 0.0f, -0.2f}, glm::vec3(0.07f), Palette::Skin);
    return head;
}

void BuildOilShop(GameObject& root, const glm::vec3& size) {
    auto& shop = root.AddComponent<OilShopTrigger>();
    TriggerVolume(root, size);
    GameObject& model = GameObject::Create("Model", &root.transform());
    model.transform().SetLocalPosition({0.0f, 0.0f, 1.6f});
    Models::Give(model, ModelKind::OilShop);
    // The cap turns about its hinge at the back of the tank's mouth.
    GameObject& cap = GameObject::Create("TankCap", &model.transform());
    cap.transform().SetLocalPosition({0.6f, 2.42f, 0.7f});
    Piece(cap, "Lid", engine::Meshes::Cylinder, {0.0f, 0.0f, -0.5f}, {0.9f, 0.12f, 0.9f}, Palette::DarkSteel);
    GameObject& intake = GameObject::Create("Intake", &model.transform());
    intake.transform().SetLocalPosition({0.6f, 2.3f, 0.2f});
    GameObject& head = Keeper(model, {-1.3f, 0.2f, -1.0f});  // behind the counter, not through it
    shop.tankCap = engine::Ref<GameObject>(cap);
    shop.exitPoint = engine::Ref<GameObject>(intake);
    shop.stickmanHead = engine::Ref<GameObject>(head);
}

void BuildGemShop(GameObject& root, const glm::vec3& size) {
    auto& shop = root.AddComponent<GemShopTrigger>();
    TriggerVolume(root, size);
    GameObject& model = GameObject::Create("Model", &root.transform());
    model.transform().SetLocalPosition({0.0f, 0.0f, 1.6f});
    Models::Give(model, ModelKind::GemShop);
    GameObject& head = Keeper(model, {0.0f, 0.2f, 0.3f});
    shop.headSeller = engine::Ref<GameObject>(head);
    for (int i = 0; i < 2; ++i) {
        GameObject& point = GameObject::Create("ExitPoint" + std::to_string(i), &model.transform());
        point.transform().SetLocalPosition({i ? 0.5f : -0.5f, 1.15f, -0.5f});
        shop.exitPoints.emplace_back(point);
    }
}

void BuildToolShop(GameObject& root, const glm::vec3& size) {
    root.AddComponent<ToolsShopTrigger>();
    TriggerVolume(root, size);
    GameObject& model = GameObject::Create("Model", &root.transform());
    model.transform().SetLocalPosition({0.0f, 0.0f, 1.6f});
    Models::Give(model, ModelKind::ToolShop);
}

void BuildMineStand(GameObject& root, const glm::vec3& size) {
    root.AddComponent<MineUpgradeTrigger>();
    TriggerVolume(root, size);
    GameObject& model = GameObject::Create("Model", &root.transform());
    model.transform().SetLocalPosition({0.0f, 0.0f, 1.3f});
    // A headframe over a shaft: two legs, a crossbeam and the wheel, with a cart of ore beside it.
    Piece(model, "LegL", engine::Meshes::Cube, {-0.7f, 1.1f, 0.0f}, {0.15f, 2.2f, 0.15f}, Palette::DarkWood,
          {0, 0, -8});
    Piece(model, "LegR", engine::Meshes::Cube, {0.7f, 1.1f, 0.0f}, {0.15f, 2.2f, 0.15f}, Palette::DarkWood, {0, 0, 8});
    Piece(model, "Beam", engine::Meshes::Cube, {0.0f, 2.1f, 0.0f}, {1.6f, 0.15f, 0.2f}, Palette::DarkWood);
    Piece(model, "Wheel", engine::Meshes::Cylinder, {0.0f, 2.35f, 0.0f}, {0.6f, 0.1f, 0.6f}, Palette::Steel,
          {90, 0, 0});
    Piece(model, "Shaft", engine::Meshes::Cube, {0.0f, 0.02f, 0.0f}, {1.2f, 0.04f, 1.0f}, Palette::Oil);
    Piece(model, "Cart", engine::Meshes::Cube, {1.3f, 0.45f, -0.5f}, {0.8f, 0.5f, 0.5f}, Palette::Steel);
    Piece(model, "Ore", engine::Meshes::Sphere, {1.3f, 0.75f, -0.5f}, {0.6f, 0.3f, 0.4f}, {0.5f, 0.45f, 0.42f, 1.0f});
}

// A pump on a plinth by the shops: what the pumps below look like once bought.
void BuildPumpShowcase(GameObject& root) {
    GameObject& model = GameObject::Create("Model", &root.transform());
    Piece(model, "Plinth", engine::Meshes::Cube, {0.0f, 0.2f, 0.0f}, {1.8f, 0.4f, 1.2f}, Palette::Wood);
    Piece(model, "Motor", engine::Meshes::Cube, {-0.5f, 0.65f, 0.0f}, {0.45f, 0.4f, 0.5f}, Palette::PumpRed);
    Piece(model, "Barrel", engine::Meshes::Cylinder, {0.45f, 0.95f, 0.15f}, {0.6f, 1.0f, 0.6f}, Palette::OilTank);
    Piece(model, "Frame", engine::Meshes::Cube, {-0.1f, 1.1f, 0.0f}, {0.16f, 1.4f, 0.16f}, Palette::Steel);
    Piece(model, "Arm", engine::Meshes::Cube, {-0.1f, 1.85f, 0.0f}, {1.7f, 0.14f, 0.14f}, Palette::PumpRed,
          {0, 0, -10});
    Piece(model, "Head", engine::Meshes::Cube, {-0.95f, 1.65f, 0.0f}, {0.3f, 0.55f, 0.2f}, Palette::PumpRed,
          {0, 0, -10});
}

void CheckEntries(const char* section, const Json& value, const std::vector<EconomyParts::Kind>& kinds,
                  std::vector<std::string>& problems) {
    if (!value.is_array()) {
        problems.push_back(std::string(section) + ": not an array");
        return;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string at = RecipeValues::Where(section, i);
        const Json& e = value[i];
        if (!e.is_object()) {
            problems.push_back(at + ": not an object");
            continue;
        }
        const EconomyParts::Kind* kind = EconomyParts::Find(kinds, RecipeValues::String(e, "kind"));
        if (!kind) problems.push_back(at + ": unknown kind");
        else if (kind->check) kind->check(e, at, problems);
        if (!e.contains("position") || !RecipeValues::IsVec3(e["position"]))
            problems.push_back(at + ": needs a position [x, y, z]");
        if (e.contains("size")) {
            const glm::vec3 s = RecipeValues::Vec3(e, "size", glm::vec3(-1.0f));
            if (!(s.x > 0.0f && s.y > 0.0f && s.z > 0.0f && s.x < 50.0f && s.y < 50.0f && s.z < 50.0f))
                problems.push_back(at + ": size must be three lengths between 0 and 50");
        }
    }
}

// ---- pumps ----------------------------------------------------------------------------------

// The pump jack the pump shows once bought: its parts in the order the pump grows them.
void BuildPumpParts(OilPumpTrigger& pump) {
    GameObject& parts = GameObject::Create("PumpParts", &pump.gameObject().transform());
    pump.parent = engine::Ref<GameObject>(parts);
    auto model = [&](engine::MeshRenderer& r) { pump.model.emplace_back(r); };
    // In child order: the base, the tank with its gauge, the post, the walking beam and the head.
    GameObject& base = GameObject::Create("Base", &parts.transform());
    // The slab is sunk a little into the floor, so its foot shares no plane with the floor's pieces.
    model(Piece(base, "Slab", engine::Meshes::Cube, {0.0f, 0.1015f, 0.0f}, {1.6f, 0.277f, 1.0f}, Palette::DarkSteel));
    model(Piece(base, "Motor", engine::Meshes::Cube, {-0.5f, 0.45f, 0.0f}, {0.45f, 0.4f, 0.5f}, Palette::PumpRed));
    GameObject& tank = GameObject::Create("Tank", &parts.transform());
    model(Piece(tank, "Barrel", engine::Meshes::Cylinder, {0.45f, 0.75f, 0.15f}, {0.6f, 1.0f, 0.6f}, Palette::OilTank));
    model(Piece(tank, "Gauge", engine::Meshes::Cube, {0.45f, 0.75f, -0.17f}, {0.22f, 0.9f, 0.06f}, Palette::Glass));
    GameObject& level = GameObject::Create("OilLevel", &tank.transform());
    // Just inside the gauge's glass at its foot and its top, so the oil never lies in its faces.
    level.transform().SetLocalPosition({0.45f, 0.31f, -0.2f});
    auto& surface = level.AddComponent<engine::MeshRenderer>();
    surface.mesh = engine::Meshes::Cube;
    surface.material.colour = Palette::Oil;
    model(surface);
    auto& box = level.AddComponent<BoxMeshCreator>();
    box.surface = engine::Ref<engine::MeshRenderer>(surface);
    box.height = 0.88f;
    // The surface is sized per frame; its footprint is set by the object's scale.
    level.transform().SetLocalScale({0.18f, 1.0f, 0.05f});
    GameObject& post = GameObject::Create("Post", &parts.transform());
    model(Piece(post, "Frame", engine::Meshes::Cube, {-0.1f, 0.9f, 0.0f}, {0.16f, 1.4f, 0.16f}, Palette::Steel));
    GameObject& beam = GameObject::Create("Beam", &parts.transform());
    model(Piece(beam, "Arm", engine::Meshes::Cube, {-0.1f, 1.65f, 0.0f}, {1.7f, 0.14f, 0.14f}, Palette::PumpRed,
                {0, 0, -10}));
    model(Piece(beam, "Head", engine::Meshes::Cube, {-0.95f, 1.45f, 0.0f}, {0.3f, 0.55f, 0.2f}, Palette::PumpRed,
                {0, 0, -10}));
    model(Piece(beam, "Rod", engine::Meshes::Cylinder, {-1.0f, 0.75f, 0.0f}, {0.05f, 1.0f, 0.05f}, Palette::DarkSteel));
    // The pipe arcs from the tank down into the hole.
    GameObject& pipe = GameObject::Create("Pipe", &parts.transform());
    pipe.transform().SetLocalPosition({0.45f, 0.0f, 0.15f});
    auto& line = pipe.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.width = 0.08f;
    line.colour = Palette::DarkSteel;
    auto& arc = pipe.AddComponent<LineRendererOilPump>();
    arc.startPoint = {0.35f, 0.6f, 0.0f};
    arc.countPointLine = 9;
    arc.ReworkLine();
}

// The counter label over the pump: green while it holds oil, red once dry.
void BuildOilLabel(OilPumpTrigger& pump) {
    GameObject& label = GameObject::Create("OilCheckMark", &pump.gameObject().transform());
    label.transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
    auto& mark = label.AddComponent<OilCheckMark>();
    mark.pump = engine::Ref<OilPumpTrigger>(pump);
    mark.greenBackground = engine::Ref<GameObject>(
        Piece(label, "Green", engine::Meshes::Cube, glm::vec3(0.0f), {0.7f, 0.22f, 0.04f}, Palette::Green)
            .gameObject());
    GameObject& red =
        Piece(label, "Red", engine::Meshes::Cube, glm::vec3(0.0f), {0.7f, 0.22f, 0.04f}, Palette::Red).gameObject();
    red.SetActive(false);
    mark.redBackground = engine::Ref<GameObject>(red);
    mark.textCount = engine::Ref<GameObject>(GameObject::Create("Count", &label.transform()));
}

void DressPump(OilPumpTrigger& pump, const Json& entry) {
    GameObject& go = pump.gameObject();
    TriggerVolume(go, RecipeValues::Vec3(entry, "size", {2.0f, 2.5f, 2.0f}));
    pump.isShowCounterBeforeBuy = RecipeValues::Bool(entry, "showCounterBeforeBuy", true);
    pump.shadow.colour = Palette::Ghost;
    BuildPumpParts(pump);

    // The stream rises from the pump towards the miner's tank while he takes oil.
    GameObject& stream = GameObject::Create("OilStream", &go.transform());
    stream.transform().SetLocalPosition({0.0f, 1.2f, -0.4f});
    Piece(stream, "Jet", engine::Meshes::Cylinder, glm::vec3(0.0f), {0.12f, 0.6f, 0.12f}, Palette::Oil, {0, 0, 90});
    stream.transform().SetLocalScale(glm::vec3(0.0f));
    pump.oilStreamEffect = engine::Ref<GameObject>(stream);
    BuildOilLabel(pump);
}

// ---- screen ---------------------------------------------------------------------------------

engine::Text& Label(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 position,
                    glm::vec2 size, float fontSize) {
    // The anchor is the parent's centre, so positions are offsets from the middle, with positive y
    // upwards.
    GameObject& go = PanelBuilder::Node(name, parent, {0.5f, 0.5f}, position, size);
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    // Labels lie on top of buttons. If they caught the touch, the button beneath would not receive
    // it.
    t.raycastTarget = false;
    return t;
}

// A rounded button with a caption; `press` runs on its click.
template <class Panel>
engine::Button& UiButton(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 position,
                         glm::vec2 size, engine::Color colour, Panel& panel, void (Panel::*press)()) {
    GameObject& go = PanelBuilder::Node(name, parent, {0.5f, 0.5f}, position, size);
    auto& image = go.AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = 24.0f;
    auto& button = go.AddComponent<engine::Button>();
    go.AddComponent<DefaultButtonDisableSound>();  // a press while it cannot buy still answers
    Label(go, "Caption", caption, {0.0f, 0.0f}, size, 44.0f);
    engine::Ref<Panel> ref(panel);
    button.onClick.AddListener([ref, press] {
        if (Panel* p = ref.Get()) (p->*press)();
    });
    return button;
}

// A panel's frame: background, title; the show/hide animator pops its parts.
ShoHidePanel& Frame(GameObject& panel, const std::string& title, glm::vec2 size) {
    // Creates what the three panels share and returns the animator, to which each builder then
    // adds its own blocks through Part.
    GameObject& bg = PanelBuilder::Node("Background", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& image = bg.AddComponent<engine::Image>();
    image.color = {0.10f, 0.12f, 0.18f, 0.88f};
    image.cornerRadius = 30.0f;
    auto& anim = panel.AddComponent<ShoHidePanel>();
    anim.background = engine::Ref<engine::RectTransform>(bg.GetComponent<engine::RectTransform>());
    // The title hangs 50 below the upper edge whatever the panel's height: y 160 on the 420 high
    // pump panel, 210 on the 520 high mine panel. Its width leaves 20 free on either side.
    engine::Text& t = Label(panel, "Title", title, {0.0f, size.y * 0.5f - 50.0f}, {size.x - 40.0f, 70.0f}, 50.0f);
    t.color = {1.0f, 0.85f, 0.35f, 1.0f};
    return anim;
}

void Part(ShoHidePanel& anim, GameObject& go) {
    anim.partPanels.emplace_back(go.GetComponent<engine::RectTransform>());
}

const engine::Color kBuy{0.25f, 0.70f, 0.30f, 1.0f};
const engine::Color kCredit{0.85f, 0.45f, 0.15f, 1.0f};
const engine::Color kVideo{0.30f, 0.45f, 0.90f, 1.0f};
// A shop's panel under the miner on a portrait screen; on a wide one at the right, beside the miner
// and under the corner switches.
const ScreenPlacement::Place kBesideTheMiner{{1.0f, 0.5f}, {1.0f, 0.5f}, {-20.0f, -100.0f}};

void BuildPumpPanel(GameObject& canvas) {
    using L = engine::Localization;
    GameObject& go = PanelBuilder::Node("OilPumpPanel", canvas, {0.0f, 0.0f}, {540.0f, 960.0f}, {560.0f, 420.0f});
    auto& panel = go.AddComponent<OilPumpPanel>();
    ShoHidePanel& anim = Frame(go, L::Text("oilPumpTitle"), {560.0f, 420.0f});
    Part(anim, Label(go, "Hint", L::Text("oilPumpBuy"), {0.0f, 70.0f}, {520.0f, 60.0f}, 36.0f).gameObject());
    GameObject& buttons = PanelBuilder::Node("Buttons", go, {0.5f, 0.5f}, {0.0f, -60.0f}, {520.0f, 200.0f});
    Part(anim, buttons);
    engine::Button& buy =
        UiButton(buttons, "BuyButton", "", {0.0f, 40.0f}, {440.0f, 100.0f}, kBuy, panel, &OilPumpPanel::OnClickButton);
    GameObject& defaultBuy =
        PanelBuilder::Node("DefaultBuy", buy.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 100.0f});
    engine::Text& cost = Label(defaultBuy, "Cost", "", {0.0f, 0.0f}, {440.0f, 100.0f}, 48.0f);
    GameObject& creditBuy =
        PanelBuilder::Node("CreditBuy", buy.gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 100.0f});
    creditBuy.AddComponent<engine::Image>().color = kCredit;
    creditBuy.GetComponent<engine::Image>()->raycastTarget = false;
    creditBuy.GetComponent<engine::Image>()->cornerRadius = 24.0f;
    creditBuy.SetActive(false);
    engine::Button& free = UiButton(buttons, "FreeButton", L::Text("buttonFree"), {0.0f, 40.0f}, {440.0f, 100.0f}, kBuy,
                                    panel, &OilPumpPanel::OnClickButton);
    free.gameObject().SetActive(false);
    engine::Button& video = UiButton(buttons, "RewardButton", L::Text("buttonWatchVideo"), {0.0f, -70.0f},
                                     {440.0f, 90.0f}, kVideo, panel, &OilPumpPanel::OnClickReworded);
    video.gameObject().AddComponent<ButtonPulse>();
    panel.childrenPanel = engine::Ref<GameObject>(buttons);
    panel.buttonBuy = engine::Ref<engine::Button>(buy);
    panel.costText = engine::Ref<engine::Text>(cost);
    panel.moneyButton = engine::Ref<engine::Image>(buy.gameObject().GetComponent<engine::Image>());
    panel.defaultBuy = engine::Ref<GameObject>(defaultBuy);
    panel.creditBuy = engine::Ref<GameObject>(creditBuy);
    panel.defaultButton = engine::Ref<GameObject>(buy.gameObject());
    panel.freeButton = engine::Ref<GameObject>(free.gameObject());
    panel.rewordButton = engine::Ref<engine::Button>(video);
    panel.thisTransform = engine::Ref<engine::RectTransform>(go.GetComponent<engine::RectTransform>());
    panel.shoHidePanel = engine::Ref<ShoHidePanel>(anim);
    go.SetActive(false);
}

void BuildMinePanel(GameObject& canvas) {
    using L = engine::Localization;
    GameObject& go = PanelBuilder::Node("MineUpgradePanel", canvas, {0.5f, 0.0f}, {0.0f, 520.0f}, {900.0f, 520.0f});
    ScreenPlacement::Add(go, {{0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 520.0f}}, kBesideTheMiner);
    auto& panel = go.AddComponent<MineUpgradePanel>();
    ShoHidePanel& anim = Frame(go, L::Text("mineUpgradeTitle"), {900.0f, 520.0f});
    engine::Text& caption = Label(go, "Caption", "", {0.0f, 110.0f}, {840.0f, 110.0f}, 40.0f);
    Part(anim, caption.gameObject());
    GameObject& block = PanelBuilder::Node("Purchase", go, {0.5f, 0.5f}, {0.0f, -60.0f}, {840.0f, 260.0f});
    Part(anim, block);
    GameObject& buttons = PanelBuilder::Node("Buttons", block, {0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 260.0f});
    engine::Button& buy = UiButton(buttons, "BuyButton", "", {0.0f, 60.0f}, {560.0f, 110.0f}, kBuy, panel,
                                   &MineUpgradePanel::OnClickUpgradeMine);
    engine::Button& credit = UiButton(buttons, "CreditButton", "", {0.0f, 60.0f}, {560.0f, 110.0f}, kCredit, panel,
                                      &MineUpgradePanel::OnClickCreditButton);
    credit.gameObject().SetActive(false);
    engine::Button& video = UiButton(buttons, "RewardButton", L::Text("buttonWatchVideo"), {0.0f, -70.0f},
                                     {560.0f, 100.0f}, kVideo, panel, &MineUpgradePanel::OnClickRewardButton);
    video.gameObject().AddComponent<ButtonPulse>();
    panel.value = engine::Ref<engine::Text>(caption);
    panel.costUpgrade = engine::Ref<engine::Text>(buy.gameObject().GetComponentInChildren<engine::Text>(true));
    panel.costCreditUpgrade = engine::Ref<engine::Text>(credit.gameObject().GetComponentInChildren<engine::Text>(true));
    panel.buttonBuy = engine::Ref<engine::Button>(buy);
    panel.buttonCreditBuy = engine::Ref<engine::Button>(credit);
    panel.buttonReward = engine::Ref<engine::Button>(video);
    panel.shoHidePanel = engine::Ref<ShoHidePanel>(anim);
    go.SetActive(false);
}

void BuildToolsPanel(GameObject& canvas) {
    using L = engine::Localization;
    // The holder stays; the panel under it pops in and out.
    GameObject& holder = PanelBuilder::Node("ToolsPanelHolder", canvas, {0.5f, 0.0f}, {0.0f, 490.0f}, {900.0f, 600.0f});
    ScreenPlacement::Add(holder, {{0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 490.0f}}, kBesideTheMiner);
    GameObject& go = PanelBuilder::Node("ToolsPanel", holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 600.0f});
    auto& panel = go.AddComponent<ToolsPanel>();
    ShoHidePanel& anim = Frame(go, L::Text("toolsTitle"), {900.0f, 600.0f});
    auto row = [&](const std::string& name, float y, engine::IconShape shape, const engine::Color& icon,
                   void (ToolsPanel::*press)(), engine::Ref<engine::Text>& value, engine::Ref<engine::Text>& cost,
                   engine::Ref<engine::Button>& button, engine::Ref<GameObject>& reward,
                   engine::Ref<engine::Button>& rewardButton, engine::Ref<engine::Image>& sprite,
                   const std::string& title) {
        GameObject& r = PanelBuilder::Node(name, go, {0.5f, 0.5f}, {0.0f, y}, {840.0f, 200.0f});
        Part(anim, r);
        // The tool on a soft tile; the panel greys the tile while the tool is out of reach.
        GameObject& pic = PanelBuilder::Node("Picture", r, {0.5f, 0.5f}, {-340.0f, 0.0f}, {130.0f, 130.0f});
        auto& image = pic.AddComponent<engine::Image>();
        image.color = engine::Color::White();
        image.cornerRadius = 28.0f;
        image.raycastTarget = false;
        auto& picture = PanelKit::Icon(pic, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, 100.0f, shape, icon);
        if (shape == engine::IconShape::Pick) picture.detail = engine::Color(0.55f, 0.35f, 0.18f, 1.0f);
        Label(r, "Name", title, {-110.0f, 40.0f}, {300.0f, 60.0f}, 42.0f);
        engine::Text& v = Label(r, "Value", "", {-110.0f, -30.0f}, {300.0f, 60.0f}, 36.0f);
        engine::Button& b = UiButton(r, "BuyButton", "", {240.0f, 0.0f}, {300.0f, 120.0f}, kBuy, panel, press);
        b.gameObject().AddComponent<ButtonPulse>();
        GameObject& mark = PanelKit::VideoStrip(b.gameObject(), 300.0f);
        auto* offer = mark.GetComponent<engine::Button>();
        engine::Ref<ToolsPanel> ref(panel);
        offer->onClick.AddListener([ref, press] {
            if (ToolsPanel* p = ref.Get()) (p->*press)();
        });
        rewardButton = engine::Ref<engine::Button>(offer);
        value = engine::Ref<engine::Text>(v);
        cost = engine::Ref<engine::Text>(b.gameObject().GetComponentInChildren<engine::Text>(true));
        button = engine::Ref<engine::Button>(b);
        reward = engine::Ref<GameObject>(mark);
        sprite = engine::Ref<engine::Image>(image);
    };
    row("PickRow", 75.0f, engine::IconShape::Pick, {0.45f, 0.47f, 0.52f, 1.0f}, &ToolsPanel::OnClickUpgradePick,
        panel.valuePick, panel.costPick, panel.buttonPickBuy, panel.pickRewardSprite, panel.buttonPickReward,
        panel.pickSprite, L::Text("pick"));
    row("BalonRow", -145.0f, engine::IconShape::Tank, {0.95f, 0.55f, 0.15f, 1.0f}, &ToolsPanel::OnClickUpgradeBalon,
        panel.valueBalon, panel.costBalon, panel.buttonBalonBuy, panel.balonRewardSprite, panel.buttonBalonReward,
        panel.balonSprite, L::Text("balloonTank"));
    go.SetActive(false);
}

// Each entry of a shops or stands section becomes an object of its kind, named by the recipe or
// by its place in the section.
void BuildEntries(IslandBuildContext& context, const Json& section, const std::vector<EconomyParts::Kind>& kinds,
                  const char* noun, const char* defaultName) {
    int i = 0;
    for (const Json& entry : section.is_array() ? section : Json::array()) {
        const std::string kind = RecipeValues::String(entry, "kind");
        GameObject& root = Root(context, RecipeValues::String(entry, "name", defaultName + std::to_string(i++)), entry);
        if (const EconomyParts::Kind* row = EconomyParts::Find(kinds, kind))
            row->build(root, RecipeValues::Vec3(entry, "size", row->size));
        else engine::Log::Warning("IslandBuilder: {} {} of unknown kind \"{}\" is left empty", noun, root.name(), kind);
    }
}

}  // namespace

const std::vector<EconomyParts::Kind>& EconomyParts::ShopKinds() {
    static const std::vector<Kind> kinds = {
        {"oil", &BuildOilShop, nullptr, ModelKind::OilShop, {3.0f, 2.0f, 3.0f}},
        {"gem", &BuildGemShop, nullptr, ModelKind::GemShop, {3.0f, 2.0f, 3.0f}},
        {"tool", &BuildToolShop, nullptr, ModelKind::ToolShop, {3.0f, 2.0f, 3.0f}},
    };
    return kinds;
}

const std::vector<EconomyParts::Kind>& EconomyParts::StandKinds() {
    static const std::vector<Kind> kinds = {
        {"mineUpgrade", &BuildMineStand, nullptr, ModelKind::UpgradeStand, {2.0f, 2.0f, 2.0f}},
        // The showcase is the pump's own size, whatever the entry says.
        {"pump",
         [](GameObject& root, const glm::vec3&) { BuildPumpShowcase(root); },
         nullptr,
         ModelKind::PumpStand,
         {2.0f, 2.0f, 2.0f}},
    };
    return kinds;
}

const EconomyParts::Kind* EconomyParts::Find(const std::vector<Kind>& kinds, const std::string& name) {
    for (const Kind& kind : kinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

void EconomyParts::BuildShops(IslandBuildContext& context, const Json& section) {
    BuildEntries(context, section, ShopKinds(), "shop", "Shop");
}

void EconomyParts::CheckShops(const Json&, const Json& section, std::vector<std::string>& problems) {
    CheckEntries("shops", section, ShopKinds(), problems);
}

void EconomyParts::BuildStands(IslandBuildContext& context, const Json& section) {
    BuildEntries(context, section, StandKinds(), "stand", "Stand");
}

void EconomyParts::CheckStands(const Json&, const Json& section, std::vector<std::string>& problems) {
    CheckEntries("stands", section, StandKinds(), problems);
}

void EconomyParts::BuildPumps(IslandBuildContext& context, const Json&) {
    const Json& floors = RecipeValues::Array(context.recipe, "floors");
    for (size_t g = 0; g < floors.size(); ++g) {
        auto it = context.anchors.find("Floor" + std::to_string(g));
        if (it == context.anchors.end()) continue;
        // The floors part made the floor's pumps in recipe order, after its blocks.
        std::vector<OilPumpTrigger*> pumps;
        for (engine::Transform* child : it->second->transform().children())
            if (auto* pump = child->gameObject().GetComponent<OilPumpTrigger>()) pumps.push_back(pump);
        const Json& entries = RecipeValues::Array(floors[g], "pumps");
        for (size_t p = 0; p < pumps.size(); ++p)
            DressPump(*pumps[p], p < entries.size() ? entries[p] : Json::object());
    }
}

void EconomyParts::BuildScreen(IslandBuildContext& context, const Json&) {
    GameObject& effects = context.levelRoot ? GameObject::Create("EconomyEffects", &context.levelRoot->transform())
                                            : context.scene.CreateObject("EconomyEffects");
    effects.AddComponent<MoneySpawner>();
    effects.AddComponent<ToolsUpgradeEffectController>();
    GameObject* canvas = GameObject::Find("GameCanvas");
    if (!canvas) return;  // a scene without a game screen (tests) has no panels
    // The pumps' counts, drawn on the screen over their labels, under the panels.
    GameObject& counts = PanelBuilder::Node("PumpCounts", ScreenLayers::Of(*canvas, ScreenLayer::Hud), {0.0f, 0.0f},
                                            {0.0f, 0.0f}, {0.0f, 0.0f});
    counts.GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    for (GameObject* go : context.scene.AllObjects()) {
        auto* mark = go->GetComponent<OilCheckMark>();
        if (!mark) continue;
        GameObject& label = PanelBuilder::Node("PumpCount", counts, {0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 60.0f});
        auto& text = label.AddComponent<engine::Text>();
        text.fontSize = 44.0f;
        text.raycastTarget = false;
        label.SetActive(false);
        mark->screenText = engine::Ref<engine::Text>(text);
    }
    GameObject& panels = ScreenLayers::Of(*canvas, ScreenLayer::WorldPanels);
    BuildPumpPanel(panels);
    BuildMinePanel(panels);
    BuildToolsPanel(panels);
}

void RegisterEconomyParts() {
    IslandParts::Register("shops", 400, &EconomyParts::BuildShops, &EconomyParts::CheckShops);
    IslandParts::Register("stands", 410, &EconomyParts::BuildStands, &EconomyParts::CheckStands);
    IslandParts::Register("economyPumps", 450, &EconomyParts::BuildPumps, {}, true);
    IslandParts::Register("economyScreen", 810, &EconomyParts::BuildScreen, {}, true);
#if DEEPISLE_DEBUG_TOOLS
    StagingParts::Register();
#endif
}

}  // namespace game
