#include "game/mining/SecretFloorParts.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/ColouredPiece.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameSettingsData.h"
#include "game/level/RecipeValues.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/MainTriggerSecretMine.h"
#include "game/mining/MiningParts.h"
#include "game/mining/SecretFloorObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace game {

using engine::GameObject;
using engine::json::Json;

namespace {

GameObject& Piece(GameObject& parent, const std::string& name, engine::MeshId mesh, const glm::vec3& at,
                  const glm::vec3& size, const glm::vec4& colour, bool glow = false) {
    engine::MeshRenderer& r = engine::ColouredPiece::Add(parent, name, mesh, at, size, colour);
    r.material.unlit = glow;
    return r.gameObject();
}

// The invisible counterpart of Piece: a collider without a renderer, for surfaces that are drawn
// elsewhere.
GameObject& Solid(GameObject& parent, const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
    return go;
}

// A glowing doorway in a back wall and the passage end standing in it.
template <class Trigger>
Trigger& Passage(GameObject& parent, const std::string& name, const glm::vec3& at, const glm::vec4& glow) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({1.6f, 2.0f, 1.6f});  // wide enough to hold a miner pressed against an end wall
    box.SetCenter({0.0f, 1.0f, 0.0f});
    auto& trigger = go.AddComponent<Trigger>();
    GameObject& inside = GameObject::Create("PointAnimation", &go.transform());
    inside.transform().SetLocalPosition({0.0f, 0.0f, 2.6f});
    trigger.pointAnimation = engine::Ref<GameObject>(&inside);
    // Just in front of the tunnel's back wall (and of a secret room's vein there), behind the mine plane.
    const float back = 1.86f;
    Piece(go, "Doorway", engine::Meshes::Cube, {0.0f, 1.0f, back}, {1.3f, 2.0f, 0.05f}, {0.05f, 0.04f, 0.08f, 1.0f});
    Piece(go, "GlowLeft", engine::Meshes::Cube, {-0.7f, 1.0f, back - 0.05f}, {0.12f, 2.1f, 0.08f}, glow, true);
    Piece(go, "GlowRight", engine::Meshes::Cube, {0.7f, 1.0f, back - 0.05f}, {0.12f, 2.1f, 0.08f}, glow, true);
    Piece(go, "GlowTop", engine::Meshes::Cube, {0.0f, 2.05f, back - 0.05f}, {1.52f, 0.12f, 0.08f}, glow, true);
    Piece(go, "Haze", engine::Meshes::Cube, {0.0f, 1.0f, back - 0.1f}, {1.2f, 1.9f, 0.02f},
          {glow.r, glow.g, glow.b, 0.25f}, true);
    return trigger;
}

GameObject& SecretFloor(engine::Transform* parent, const SecretFloorParts::Kind& kind) {
    const SecretFloorParts::Kind::Look& look = kind.look;
    const SecretFloorParts::Kind::Holds& holds = kind.holds;
    GameObject& root = GameObject::Create(kind.name, parent);
    auto& floor = root.AddComponent<SecretFloorObject>();
    const float z = SecretFloorParts::kMineZ;
    // The island's rock draws the room (floor, ceiling, back wall and ends); the floor holds its own
    // solid ground and end walls, and a vein of its own colour runs along the back wall.
    const float w = SecretFloorParts::kRoomHalfWidth;
    Solid(root, "Slab", {0.0f, -0.25f, z}, {2.0f * w, 0.5f, 3.9f});
    Solid(root, "WallLeft", {-w - 0.25f, 1.25f, z}, {0.5f, 2.5f, 3.8f});
    Solid(root, "WallRight", {w + 0.25f, 1.25f, z}, {0.5f, 2.5f, 3.8f});
    Piece(root, "Vein", engine::Meshes::Cube, {0.0f, 1.3f, z + 1.9f}, {2.0f * w - 1.0f, 1.6f, 0.05f}, look.wall);
    for (int i = 0; i < 5; ++i)
        Piece(root, "Crystal", engine::Meshes::Sphere, {-5.0f + 2.6f * static_cast<float>(i), 2.2f, z + 1.7f},
              {0.25f, 0.45f, 0.25f}, look.glow, true);

    Json block = {{"name", std::string(kind.name) + "Ground"},
                  {"x", 1.5f},
                  {"size", {8.0f, 2.5f, 1.0f}},
                  {"shard", 0.5f},
                  {"material", -1}};
    block["gems"] = Json::array({Json{{"Index", holds.gemKind}, {"Procent", 8}}, Json{{"Index", 0}, {"Procent", 4}}});
    MiningParts::BuildGroundBlock(root, block, 0, z, 0);

    GameObject& pumpObject = GameObject::Create(std::string(kind.name) + "Pump", &root.transform());
    pumpObject.transform().SetLocalPosition({6.8f, 0.0f, z + 0.6f});
    auto& pump = pumpObject.AddComponent<OilPumpTrigger>();
    pump.HoleIndex = 1;
    pump.IndexOil = holds.oilKind;

    GameObject& chest = engine::Instantiate(FindsTemplates::Get(holds.chest), glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                            &root.transform());
    chest.transform().SetLocalPosition({-4.6f, 0.0f, z + 0.2f});

    auto& exit = Passage<TriggerSecretMine>(root, "Exit", {-7.2f, 0.0f, z}, look.glow);
    floor.teleport = engine::Ref<TriggerSecretMine>(&exit);
    return root;
}

void CheckSecretFloor(const SecretFloorParts::Kind& kind, const GameSettingsData& settings,
                      std::vector<std::string>& problems) {
    const std::string at = std::string("secret floor ") + kind.name;
    const int gems = static_cast<int>(settings.GemsUtil().size());
    if (kind.holds.gemKind < 0 || kind.holds.gemKind >= gems)
        problems.push_back(at + ": gem kind " + std::to_string(kind.holds.gemKind) + " outside the gem table (" +
                           std::to_string(gems) + " kinds)");
    const int oils = static_cast<int>(settings.OilShop().CostOneUnit.OilPumpCosts.size());
    if (kind.holds.oilKind < 0 || kind.holds.oilKind >= oils)
        problems.push_back(at + ": oil kind " + std::to_string(kind.holds.oilKind) + " outside the oil tables (" +
                           std::to_string(oils) + " kinds)");
    if (!FindsTemplates::OfTemplate(kind.holds.chest))
        problems.push_back(at + ": its chest \"" + kind.holds.chest + "\" is no kind of find");
}

}  // namespace

GameObject& SecretFloorParts::BuildBackground(GameObject& randomizer, const Json& background, int index) {
    GameObject& wall = GameObject::Create(
        RecipeValues::String(background, "name", "SecretWall" + std::to_string(index)), &randomizer.transform());
    // The background's own mesh: a seam of darker rock along the tunnel's back wall.
    auto& seam = wall.AddComponent<engine::MeshRenderer>();
    seam.mesh = engine::Meshes::Cube;
    seam.material.colour = {0.2f, 0.16f, 0.2f, 1.0f};
    const glm::vec3 at = RecipeValues::Vec3(background, "position", {0.0f, -5.0f, kMineZ + 1.95f});
    wall.transform().SetPosition(at);
    seam.localOffset = glm::scale(glm::mat4(1.0f), RecipeValues::Vec3(background, "size", {0.1f, 0.1f, 0.05f}));
    int e = 0;
    for (const Json& entrance : RecipeValues::Array(background, "entrances")) {
        auto& trigger = Passage<MainTriggerSecretMine>(wall, "Entrance" + std::to_string(e++), glm::vec3(0.0f),
                                                       {0.55f, 0.95f, 1.0f, 1.0f});
        trigger.transform().SetPosition(RecipeValues::Vec3(entrance, "position"));
    }
    return wall;
}

const std::vector<SecretFloorParts::Kind>& SecretFloorParts::Kinds() {
    static const std::vector<Kind> kinds = {
        {"SecretFloorCave",
         &SecretFloor,
         &CheckSecretFloor,
         {{0.45f, 0.28f, 0.2f, 1}, {1.0f, 0.7f, 0.3f, 1}},
         {2, 1, "ChestWood"}},
        {"SecretFloorCrystal",
         &SecretFloor,
         &CheckSecretFloor,
         {{0.22f, 0.3f, 0.5f, 1}, {0.5f, 0.9f, 1.0f, 1}},
         {3, 2, "ChestIron"}},
    };
    return kinds;
}

const SecretFloorParts::Kind* SecretFloorParts::Find(const std::string& name) {
    for (const Kind& kind : Kinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

}  // namespace game
