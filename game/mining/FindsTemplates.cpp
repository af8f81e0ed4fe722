#include "game/mining/FindsTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/ColouredPiece.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/ParticleBurst.h"
#include "game/flow/GameSettings.h"
#include "game/flow/GameSettingsData.h"
#include "game/level/RecipeValues.h"
#include "game/mining/ChestController.h"
#include "game/mining/ChestMoney.h"
#include "game/mining/ChestRigidbodyController.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/NewWeaponTake.h"
#include "game/mining/PowerBonusItem.h"
#include "game/mining/SecretFloorParts.h"
#include "game/mining/SpeedBonusItem.h"
#include "game/mining/TackedUpObject.h"
#include "game/mining/TeleportStone.h"
#include "game/mining/TrolleysController.h"
#include "game/mining/TrolleysItem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::json::Json;

const glm::vec4 kWood{0.55f, 0.34f, 0.16f, 1.0f};
const glm::vec4 kDarkWood{0.38f, 0.22f, 0.1f, 1.0f};
const glm::vec4 kIron{0.45f, 0.48f, 0.52f, 1.0f};
const glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
const glm::vec4 kBill{0.35f, 0.75f, 0.35f, 1.0f};

// A coloured primitive on its own child object, sized by the renderer so the object keeps scale 1.
GameObject& Shape(GameObject& parent, const std::string& name, engine::MeshId mesh, const glm::vec3& at,
                  const glm::vec3& size, const glm::vec4& colour, bool glow = false) {
    engine::MeshRenderer& r = engine::ColouredPiece::Add(parent, name, mesh, at, size, colour);
    r.material.unlit = glow;
    return r.gameObject();
}

// The shapes carry no collider, so a find is sensed through this one box on its root and the size
// must be kept in step with the shapes by hand. The centre is relative to the root: a box 0.8 high
// centred at 0.4 spans 0 to 0.8 and so stands on the floor.
engine::BoxCollider& Trigger(GameObject& go, const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f)) {
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize(size);
    box.SetCenter(centre);
    return box;
}

GameObject& Root(Transform* parent, const std::string& name) { return GameObject::Create(name, parent); }

// ---- items ----

GameObject& TeleportStoneItem(Transform* parent) {
    GameObject& go = Root(parent, "TeleportStone");
    Shape(go, "Stone", engine::Meshes::Sphere, {0, 0, 0}, {0.35f, 0.5f, 0.35f}, {0.3f, 0.95f, 1.0f, 1.0f}, true);
    Shape(go, "Ring", engine::Meshes::Cylinder, {0, 0, 0}, {0.55f, 0.04f, 0.55f}, {0.7f, 0.4f, 1.0f, 1.0f}, true);
    go.AddComponent<TeleportStone>();
    return go;
}

GameObject& MoneyItem(Transform* parent) {
    GameObject& go = Root(parent, "ChestMoney");
    auto& item = go.AddComponent<ChestMoney>();
    for (int i = 0; i < 4; ++i) {
        GameObject& bill = Shape(go, "Bill" + std::to_string(i), engine::Meshes::Cube,
                                 {0.08f * static_cast<float>(i) - 0.12f, 0.06f * static_cast<float>(i), 0.0f},
                                 {0.36f, 0.04f, 0.2f}, kBill);
        Shape(bill, "Mark", engine::Meshes::Cylinder, {0, 0.02f, 0}, {0.1f, 0.02f, 0.1f}, {0.2f, 0.5f, 0.2f, 1.0f});
        item.money.emplace_back(&bill);
    }
    item.percentFromFloorCost = 0.1f;
    item.isRigidbodyMoney = true;  // the chest's money is thrown out as bills by the money spawner
    return go;
}

// The bonus items share one look and differ in name, colour and the component type given as Item.
template <class Item>
GameObject& BonusItemTemplate(Transform* parent, const std::string& name, const glm::vec4& colour) {
    GameObject& go = Root(parent, name);
    Shape(go, "Orb", engine::Meshes::Sphere, {0, 0, 0}, {0.4f, 0.4f, 0.4f}, colour, true);
    Shape(go, "Band", engine::Meshes::Cube, {0, 0, 0}, {0.46f, 0.1f, 0.1f}, {1, 1, 1, 1});
    go.AddComponent<Item>();
    return go;
}

GameObject& PowerItem(Transform* parent) {
    return BonusItemTemplate<PowerBonusItem>(parent, "PowerBonusItem", {1.0f, 0.35f, 0.2f, 1.0f});
}
GameObject& SpeedItem(Transform* parent) {
    return BonusItemTemplate<SpeedBonusItem>(parent, "SpeedBonusItem", {0.4f, 1.0f, 0.35f, 1.0f});
}

GameObject& GemsItem(Transform* parent) {
    GameObject& go = Root(parent, "TrolleysItem");
    auto& item = go.AddComponent<TrolleysItem>();
    const glm::vec4 colours[] = {
        {0.3f, 0.8f, 1.0f, 1}, {0.9f, 0.3f, 0.9f, 1}, {1.0f, 0.3f, 0.3f, 1}, {0.4f, 1.0f, 0.5f, 1}};
    for (int i = 0; i < 6; ++i) {
        GameObject& gem = Shape(go, "Gem" + std::to_string(i), engine::Meshes::Sphere,
                                {0.18f * static_cast<float>(i % 3) - 0.18f, 0.08f * static_cast<float>(i / 3),
                                 0.1f * static_cast<float>(i / 3) - 0.05f},
                                {0.18f, 0.22f, 0.18f}, colours[i % 4], true);
        item.gems.emplace_back(&gem);
    }
    item.countGemOnIndex = {3, 2};
    return go;
}

// ---- openables ----

GameObject& Chest(Transform* parent, const std::string& name, const glm::vec4& body, const glm::vec4& band,
                  engine::Template item) {
    GameObject& go = Root(parent, name);
    go.SetLayer(MiningLayers::Ground);  // the miner's probe finds it and swings at it
    Trigger(go, {1.0f, 0.8f, 0.8f}, {0, 0.4f, 0});
    Shape(go, "Body", engine::Meshes::Cube, {0, 0.25f, 0}, {0.9f, 0.5f, 0.6f}, body);
    Shape(go, "BandL", engine::Meshes::Cube, {-0.3f, 0.25f, 0}, {0.08f, 0.52f, 0.64f}, band);
    Shape(go, "BandR", engine::Meshes::Cube, {0.3f, 0.25f, 0}, {0.08f, 0.52f, 0.64f}, band);
    // The lid turns about its back edge.
    GameObject& cap = GameObject::Create("Cap", &go.transform());
    // This empty object is the hinge. It sits at the top of the body (0.25 + 0.25 = 0.5) and at
    // its back edge (0.6 / 2 = 0.3), and the lid parts are shifted by -0.3 to lie centred over the
    // body again. Moving the hinge without that shift would make the lid swing about the wrong
    // line.
    cap.transform().SetLocalPosition({0, 0.5f, 0.3f});
    Shape(cap, "Lid", engine::Meshes::Cube, {0, 0.1f, -0.3f}, {0.92f, 0.2f, 0.62f}, body);
    Shape(cap, "LidBand", engine::Meshes::Cube, {0, 0.1f, -0.3f}, {0.1f, 0.22f, 0.66f}, band);
    // At -0.62 from the hinge the lock ends up at z -0.32, just proud of the body's front face at
    // -0.3. Being a child of the cap, it turns with the lid.
    Shape(cap, "Lock", engine::Meshes::Cube, {0, 0.0f, -0.62f}, {0.14f, 0.16f, 0.06f}, kGold);
    GameObject& sparkle = GameObject::Create("Particle", &go.transform());
    sparkle.transform().SetLocalPosition({0, 0.5f, 0});
    auto& burst = sparkle.AddComponent<engine::ParticleBurst>();
    burst.settings.colour = kGold;
    burst.settings.count = 24;
    burst.settings.speed = 2.0f;
    burst.settings.gravity = -2.0f;
    auto& chest = go.AddComponent<ChestController>();
    chest.cap = engine::Ref<GameObject>(&cap);
    chest.particle = engine::Ref<GameObject>(&sparkle);
    // The turn is about x, the direction of the hinge edge. Past 90 degrees the lid leans
    // backwards beyond upright and leaves the opening clear.
    chest.capEndRotate = {110.0f, 0.0f, 0.0f};
    // What is stored is the builder, not an item, so the content does not exist in the scene while
    // the chest is merely standing there.
    chest.itemTemplate = std::move(item);
    return go;
}

GameObject& ChestWood(Transform* parent) { return Chest(parent, "ChestWood", kWood, kDarkWood, &MoneyItem); }
GameObject& ChestIron(Transform* parent) { return Chest(parent, "ChestIron", kIron, kGold, &PowerItem); }

GameObject& BoxPlanks(Transform* parent) {
    GameObject& go = Root(parent, "BoxPlanks");
    go.SetLayer(MiningLayers::Ground);
    Trigger(go, {0.9f, 0.8f, 0.8f}, {0, 0.4f, 0});
    auto& box = go.AddComponent<ChestRigidbodyController>();
    const glm::vec3 sides[] = {{0, 0.05f, 0},   {0, 0.75f, 0},    {-0.4f, 0.4f, 0},
                               {0.4f, 0.4f, 0}, {0, 0.4f, 0.33f}, {0, 0.4f, -0.33f}};
    const glm::vec3 sizes[] = {{0.8f, 0.1f, 0.7f}, {0.8f, 0.1f, 0.7f},  {0.1f, 0.6f, 0.7f},
                               {0.1f, 0.6f, 0.7f}, {0.7f, 0.6f, 0.06f}, {0.7f, 0.6f, 0.06f}};
    for (int i = 0; i < 6; ++i) {
        GameObject& piece =
            Shape(go, "Plank" + std::to_string(i), engine::Meshes::Cube, sides[i], sizes[i], i % 2 ? kWood : kDarkWood);
        piece.SetLayer(OpenableLevelEnvironment::OpenedLayer);
        auto& c = piece.AddComponent<engine::BoxCollider>();
        c.SetSize(sizes[i]);
        c.SetEnabled(false);
        auto& body = piece.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        box.shard.emplace_back(&body);
    }
    GameObject& rise = GameObject::Create("Rise", &go.transform());
    rise.transform().SetLocalPosition({0, 0.9f, 0});
    box.rise = engine::Ref<engine::ParticleBurst>(&rise.AddComponent<engine::ParticleBurst>());
    box.itemTemplate = &SpeedItem;
    return go;
}

GameObject& TrolleyBody(Transform* parent, const std::string& name) {
    GameObject& go = Root(parent, name);
    Trigger(go, {1.4f, 1.2f, 1.0f}, {0, 0.6f, 0});
    // Rails on their sleepers, then the cart on its wheels.
    for (float z : {-0.3f, 0.3f}) Shape(go, "Rail", engine::Meshes::Cube, {0, 0.03f, z}, {3.0f, 0.06f, 0.06f}, kIron);
    for (int i = 0; i < 5; ++i)
        Shape(go, "Sleeper", engine::Meshes::Cube, {-1.2f + 0.6f * static_cast<float>(i), 0.0f, 0},
              {0.14f, 0.04f, 0.8f}, kDarkWood);
    Shape(go, "Cart", engine::Meshes::Cube, {0, 0.5f, 0}, {1.2f, 0.55f, 0.7f}, {0.5f, 0.5f, 0.55f, 1});
    Shape(go, "Rim", engine::Meshes::Cube, {0, 0.8f, 0}, {1.3f, 0.08f, 0.78f}, {0.35f, 0.35f, 0.4f, 1});
    for (float x : {-0.4f, 0.4f})
        for (float z : {-0.3f, 0.3f}) {
            GameObject& wheel = Shape(go, "Wheel", engine::Meshes::Cylinder, {x, 0.17f, z}, {0.3f, 0.06f, 0.3f},
                                      {0.15f, 0.15f, 0.15f, 1});
            wheel.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        }
    return go;
}

GameObject& Trolley(Transform* parent) {
    GameObject& go = TrolleyBody(parent, "Trolley");
    auto& trolley = go.AddComponent<TrolleysController>();
    // Unlike a chest, the trolley has its content built straight away, as it lies visibly in the
    // cart. At y 0.85 the gems rest just above the rim, whose top is at 0.84.
    GameObject& gems = GemsItem(&go.transform());
    gems.transform().SetLocalPosition({0, 0.85f, 0});
    // The lookup is by the base type ChestItem, so the controller does not depend on which kind of
    // item lies in the cart.
    trolley.item = engine::Ref<ChestItem>(gems.GetComponent<ChestItem>());
    return go;
}

GameObject& TackedUp(Transform* parent) {
    GameObject& go = Root(parent, "TackedUpObject");
    Trigger(go, {1.0f, 1.0f, 1.0f}, {0, 0.5f, 0});
    Shape(go, "Sack", engine::Meshes::Sphere, {0, 0.35f, 0}, {0.8f, 0.7f, 0.7f}, {0.75f, 0.62f, 0.4f, 1});
    Shape(go, "Rope", engine::Meshes::Cube, {0, 0.35f, 0}, {0.82f, 0.06f, 0.72f}, kDarkWood);
    auto& bundle = go.AddComponent<TackedUpObject>();
    GameObject& money = MoneyItem(&go.transform());
    money.transform().SetLocalPosition({0, 0.8f, 0});
    // The money already exists but is switched off, so the sack shows nothing of its content. It
    // has to be activated before it can be seen.
    money.SetActive(false);
    bundle.item = engine::Ref<ChestItem>(money.GetComponent<ChestItem>());
    return go;
}

GameObject& NewWeapon(Transform* parent) {
    GameObject& go = Root(parent, "NewWeaponTake");
    Trigger(go, {1.0f, 1.4f, 1.2f}, {0, 0.7f, 0});
    // The pick has its own object so that handle and head tilt together and can be handled as one
    // through take.pick, while the stand stays with the root.
    GameObject& pick = GameObject::Create("Pick", &go.transform());
    pick.transform().SetLocalPosition({0, 0.6f, 0});
    pick.transform().SetLocalEulerAngles({0, 0, 25.0f});
    Shape(pick, "Handle", engine::Meshes::Cylinder, {0, 0, 0}, {0.08f, 1.0f, 0.08f}, kWood);
    Shape(pick, "Head", engine::Meshes::Cube, {0, 0.45f, 0}, {0.8f, 0.12f, 0.12f}, {0.6f, 0.9f, 1.0f, 1}, true);
    Shape(go, "Stand", engine::Meshes::Cylinder, {0, 0.02f, 0}, {0.7f, 0.04f, 0.7f}, kIron);
    auto& take = go.AddComponent<NewWeaponTake>();
    take.pick = engine::Ref<GameObject>(&pick);
    take.countLevelUpdate = 1;
    take.indexPick = 1;
    return go;
}

// ---- the kinds' own settings in a recipe entry ----

// A member that, when the entry has it, must be a whole number from 0.
void CheckCount(const Json& entry, const char* key, const std::string& at, std::vector<std::string>& problems) {
    if (entry.contains(key) && (!RecipeValues::IsInt(entry, key) || RecipeValues::Int(entry, key) < 0))
        problems.push_back(at + ": " + key + " must be a whole number from 0");
}

void CheckPick(const Json& entry, const std::string& at, std::vector<std::string>& problems) {
    CheckCount(entry, "countLevelUpdate", at, problems);
    CheckCount(entry, "indexPick", at, problems);
}

void SettlePick(GameObject& go, const Json& entry) {
    if (auto* take = go.GetComponent<NewWeaponTake>()) {
        take->countLevelUpdate = RecipeValues::Int(entry, "countLevelUpdate", take->countLevelUpdate);
        take->indexPick = RecipeValues::Int(entry, "indexPick", take->indexPick);
    }
}

// "gems": how many of each gem kind the trolley pays, by kind.
void CheckTrolley(const Json& entry, const std::string& at, std::vector<std::string>& problems) {
    if (!entry.contains("gems")) return;
    const Json& gems = entry["gems"];
    const size_t kinds = GameSettings::Data().GemsUtil().size();
    if (!gems.is_array() || gems.size() > kinds) {
        problems.push_back(at + ": gems must be a list of at most " + std::to_string(kinds) +
                           " counts, one a gem kind");
        return;
    }
    for (const Json& n : gems)
        if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > 1000000) {
            problems.push_back(at + ": gems must be whole numbers from 0 to 1000000");
            return;
        }
}

void SettleTrolley(GameObject& go, const Json& entry) {
    if (!entry.contains("gems") || !entry["gems"].is_array()) return;
    if (auto* trolley = go.GetComponent<TrolleysController>())
        if (auto* gems = dynamic_cast<TrolleysItem*>(trolley->item.Get())) {
            gems->countGemOnIndex.clear();
            for (const Json& n : entry["gems"])
                gems->countGemOnIndex.push_back(n.is_number_integer() ? n.get<int32_t>() : 0);
        }
}

// The templates no recipe kind names: what the finds release.
const std::vector<std::pair<const char*, GameObject& (*)(Transform*)>>& Items() {
    static const std::vector<std::pair<const char*, GameObject& (*)(Transform*)>> items = {
        {"TeleportStone", &TeleportStoneItem}, {"ChestMoney", &MoneyItem},  {"PowerBonusItem", &PowerItem},
        {"SpeedBonusItem", &SpeedItem},        {"TrolleysItem", &GemsItem},
    };
    return items;
}

}  // namespace

const std::vector<FindsTemplates::Kind>& FindsTemplates::Kinds() {
    static const std::vector<Kind> kinds = {
        {"moneyChest", "ChestWood", &ChestWood, nullptr, nullptr},
        {"powerChest", "ChestIron", &ChestIron, nullptr, nullptr},
        {"box", "BoxPlanks", &BoxPlanks, nullptr, nullptr},
        {"trolley", "Trolley", &Trolley, &CheckTrolley, &SettleTrolley},
        {"bundle", "TackedUpObject", &TackedUp, nullptr, nullptr},
        {"pick", "NewWeaponTake", &NewWeapon, &CheckPick, &SettlePick},
    };
    return kinds;
}

const FindsTemplates::Kind* FindsTemplates::Find(const std::string& kind) {
    for (const Kind& row : Kinds())
        if (kind == row.name) return &row;
    return nullptr;
}

const FindsTemplates::Kind* FindsTemplates::OfTemplate(const std::string& templateName) {
    for (const Kind& row : Kinds())
        if (templateName == row.templateName) return &row;
    return nullptr;
}

engine::Template FindsTemplates::Get(const std::string& name) {
    if (const Kind* row = OfTemplate(name)) return row->build;
    for (const auto& [item, build] : Items())
        if (name == item) return build;
    if (const SecretFloorParts::Kind* floor = SecretFloorParts::Find(name))
        return [floor](Transform* parent) -> GameObject& { return floor->build(parent, *floor); };
    engine::Log::Warning("FindsTemplates: no template named \"{}\"", name);
    return {};
}

std::optional<FindsTemplates::OnSpot> FindsTemplates::ForSpot(std::string_view who, std::string_view what,
                                                              const std::vector<engine::Ref<GameObject>>& spots,
                                                              int indexPoint, const std::vector<std::string>& templates,
                                                              int indexPrefab) {
    if (indexPoint < 0 || indexPoint >= static_cast<int>(spots.size()) || !spots[static_cast<size_t>(indexPoint)]) {
        engine::Log::Warning("{}: spot {} outside the {} spots; {} skipped", who, indexPoint, spots.size(), what);
        return std::nullopt;
    }
    if (indexPrefab < 0 || indexPrefab >= static_cast<int>(templates.size())) {
        engine::Log::Warning("{}: template {} outside the {} {} templates; {} skipped", who, indexPrefab,
                             templates.size(), what, what);
        return std::nullopt;
    }
    const std::string& name = templates[static_cast<size_t>(indexPrefab)];
    engine::Template build = Get(name);
    if (!build) return std::nullopt;
    return OnSpot{spots[static_cast<size_t>(indexPoint)].Get(), name, std::move(build)};
}

bool FindsTemplates::Has(const std::string& name) {
    const auto& items = Items();
    return OfTemplate(name) || SecretFloorParts::Find(name) ||
           std::any_of(items.begin(), items.end(), [&](const auto& item) { return name == item.first; });
}

std::vector<std::string> FindsTemplates::Names() {
    std::vector<std::string> names;
    for (const Kind& row : Kinds()) names.emplace_back(row.templateName);
    for (const auto& [item, build] : Items()) names.emplace_back(item);
    for (const SecretFloorParts::Kind& floor : SecretFloorParts::Kinds()) names.emplace_back(floor.name);
    return names;
}

namespace {

// A balance file may hold any text where a name belongs; the error screen and the log show its start.
std::string QuotedBalanceName(const std::string& name) { return "\"" + name.substr(0, 64) + "\""; }

}  // namespace

std::vector<std::string> FindsTemplates::CheckBalance(const GameSettingsData& settings) {
    std::vector<std::string> problems;
    const auto& chests = settings.GetChestPrefabs();
    for (size_t i = 0; i < chests.size(); ++i)
        if (!OfTemplate(chests[i]))
            problems.push_back(RecipeValues::Where("chestPrefabs", i) + ": " + QuotedBalanceName(chests[i]) +
                               " is no kind of find");
    const auto& floors = settings.GetSecretPrefabs();
    for (size_t i = 0; i < floors.size(); ++i)
        if (!SecretFloorParts::Find(floors[i]))
            problems.push_back(RecipeValues::Where("SecretPrefabs", i) + ": " + QuotedBalanceName(floors[i]) +
                               " is no secret floor");
    const auto& items = Items();
    if (std::none_of(items.begin(), items.end(), [&](const auto& item) { return settings.Teleport() == item.first; }))
        problems.push_back("teleport: " + QuotedBalanceName(settings.Teleport()) + " is no item a find releases");
    for (const SecretFloorParts::Kind& floor : SecretFloorParts::Kinds())
        if (floor.check) floor.check(floor, settings, problems);
    return problems;
}

}  // namespace game
