#include "game/movement/PassageParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/level/IslandPieces.h"
#include "game/level/JsonShape.h"
#include "game/level/RecipeValues.h"
#include "game/mining/LevelMeshChanger.h"
#include "game/mining/TriggerTeleported.h"
#include "game/movement/LiftController.h"
#include "game/movement/MainTriggerMine.h"
#include "game/movement/MineLiftController.h"
#include "game/movement/OnPlayerTrigger.h"
#include "game/movement/TriggerRotateCamera.h"

namespace game {

using engine::GameObject;
using engine::json::Json;
using Want = JsonShape::Want;

namespace {

GameObject& MakeObject(IslandBuildContext& context, const std::string& name) {
    if (context.levelRoot) return GameObject::Create(name, &context.levelRoot->transform());
    return context.scene.CreateObject(name);
}

GameObject& Point(GameObject& parent, const std::string& name, const glm::vec3& at) {
    return IslandPieces::Point(parent, name, at);
}

engine::BoxCollider& Volume(GameObject& go, const glm::vec3& size) { return IslandPieces::StandingVolume(go, size); }

void Solid(GameObject& parent, const std::string& name, const glm::vec3& centre, const glm::vec3& size) {
    GameObject& go = Point(parent, name, centre);
    go.AddComponent<engine::BoxCollider>().SetSize(size);
}

void Look(GameObject& parent, const std::string& name, const glm::vec3& centre, const glm::vec3& size,
          const glm::vec4& colour) {
    GameObject& go = Point(parent, name, centre);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Meshes::Cube;
    r.material.colour = colour;
    r.localOffset = glm::scale(glm::mat4(1.0f), size);
}

// The members' types, and those the builder cannot do without present.
bool Members(const Json& entry, const std::string& where, std::initializer_list<std::pair<const char*, Want>> members,
             std::initializer_list<const char*> required, std::vector<std::string>& problems) {
    if (!JsonShape::Typed(entry, where, members, problems)) return false;
    bool ok = true;
    for (const char* key : required)
        if (!entry.contains(key)) {
            problems.push_back(where + "." + key + ": missing");
            ok = false;
        }
    return ok;
}

constexpr glm::vec4 kTimber{0.45f, 0.32f, 0.2f, 1.0f};
constexpr glm::vec4 kSteel{0.55f, 0.58f, 0.62f, 1.0f};

}  // namespace

// ---- the mine shaft ------------------------------------------------------------------------------

// The shaft is one tall volume from its foot up through the mouth: the miner who steps in from the
// surface pushing down climbs to the foot without leaving it, which ends his climb there. Its foot
// volume stands beside the well: pushing up there climbs him back into the well, and entering the
// well while climbing takes him out at the top. The surface around the mouth is fenced on three
// sides, so it is only reached from its open side.
void PassageParts::BuildMineShafts(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& entry = section[i];
        if (!entry.is_object()) continue;
        const glm::vec3 mouth = RecipeValues::Vec3(entry, "mouth");
        const float footY = RecipeValues::Float(entry, "footY", mouth.y - 5.0f);
        const float side = RecipeValues::Float(entry, "footSide", 1.0f) >= 0.0f ? 1.0f : -1.0f;
        const glm::vec3 exit = RecipeValues::Vec3(entry, "exit", mouth + glm::vec3(0.0f, 0.0f, 1.8f));
        GameObject& root = MakeObject(context, RecipeValues::String(entry, "name", "MineShaft" + std::to_string(i)));
        root.transform().SetPosition(mouth);

        const float height = mouth.y - footY + 1.5f;
        GameObject& well = Point(root, kShaftMouth, {mouth.x, footY, mouth.z});
        Volume(well, {1.0f, height, 1.2f});
        auto& down = well.AddComponent<MainTriggerMine>();
        down.downPoint = engine::Ref<GameObject>(&Point(root, "ShaftBottom", {mouth.x, footY + 0.05f, mouth.z}));
        GameObject& out = Point(root, "ShaftExit", exit);
        down.exitPoint = engine::Ref<GameObject>(&out);

        GameObject& foot = Point(root, kShaftFoot, {mouth.x + side * 1.7f, footY, mouth.z});
        Volume(foot, {1.0f, 2.0f, 1.2f});
        auto& up = foot.AddComponent<MainTriggerMine>();
        up.downPoint = engine::Ref<GameObject>(&Point(root, "ShaftTop", {mouth.x, mouth.y - 0.5f, mouth.z}));
        up.exitPoint = engine::Ref<GameObject>(&out);

        // Fence and ladder: the fence stops a walker on the surface; the ladder is only seen.
        const float y = mouth.y + 0.5f;
        Solid(root, "FenceBack", {mouth.x, y, mouth.z - 0.95f}, {2.2f, 1.0f, 0.2f});
        Solid(root, "FenceLeft", {mouth.x - 1.0f, y, mouth.z + 0.05f}, {0.2f, 1.0f, 1.8f});
        Solid(root, "FenceRight", {mouth.x + 1.0f, y, mouth.z + 0.05f}, {0.2f, 1.0f, 1.8f});
        Look(root, "FenceBackLook", {mouth.x, y, mouth.z - 0.95f}, {2.2f, 1.0f, 0.2f}, kTimber);
        Look(root, "FenceLeftLook", {mouth.x - 1.0f, y, mouth.z + 0.05f}, {0.2f, 1.0f, 1.8f}, kTimber);
        Look(root, "FenceRightLook", {mouth.x + 1.0f, y, mouth.z + 0.05f}, {0.2f, 1.0f, 1.8f}, kTimber);
        Look(root, "MouthLook", {mouth.x, mouth.y + 0.02f, mouth.z}, {1.4f, 0.02f, 1.4f}, {0.08f, 0.06f, 0.05f, 1.0f});
        const float mid = (mouth.y + footY) * 0.5f;
        Look(root, "LadderLeft", {mouth.x - 0.35f, mid, mouth.z + 0.55f}, {0.08f, mouth.y - footY, 0.08f}, kTimber);
        Look(root, "LadderRight", {mouth.x + 0.35f, mid, mouth.z + 0.55f}, {0.08f, mouth.y - footY, 0.08f}, kTimber);
        context.anchors[root.name()] = &root;
    }
}

void PassageParts::CheckMineShafts(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("mineShafts: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i) {
        const std::string at = RecipeValues::Where("mineShafts", i);
        if (!Members(section[i], at,
                     {{"name", Want::Text},
                      {"mouth", Want::Vec3},
                      {"footY", Want::Number},
                      {"footSide", Want::Number},
                      {"exit", Want::Vec3}},
                     {"mouth", "footY"}, problems))
            continue;
        if (RecipeValues::Float(section[i], "footY") >= RecipeValues::Vec3(section[i], "mouth").y)
            problems.push_back(at + ": the foot must lie below the mouth");
    }
}

// ---- mine lifts ----------------------------------------------------------------------------------

void PassageParts::BuildMineLifts(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& entry = section[i];
        const Json& stops = RecipeValues::Array(entry, "stops");
        if (stops.size() < 2) continue;
        const float x = RecipeValues::Float(entry, "x");
        const float z = RecipeValues::Float(entry, "z", 4.0f);
        GameObject& root = MakeObject(context, RecipeValues::String(entry, "name", "MineLift" + std::to_string(i)));
        root.transform().SetPosition({x, RecipeValues::Float(stops[0], "y"), z});
        auto& lift = root.AddComponent<MineLiftController>();
        lift.changeCameraBase = RecipeValues::Bool(entry, "changeCameraBase", false);
        for (size_t s = 0; s < stops.size(); ++s) {
            GameObject& stop =
                Point(root, root.name() + "_Stop" + std::to_string(s), {x, RecipeValues::Float(stops[s], "y"), z});
            lift.floorPoint.emplace_back(&stop);
            // A call button on every stop's floor, a step from the boarding point, brings the cabin.
            GameObject& call = Point(stop, root.name() + "_Call" + std::to_string(s), stop.transform().position());
            Volume(call, {4.0f, 2.0f, 1.6f});
            lift.liftInvokers.emplace_back(&call.AddComponent<OnPlayerTrigger>());
        }
        GameObject& cabin = Point(root, root.name() + "Cabin", lift.floorPoint.front()->transform().position());
        lift.cabin = engine::Ref<GameObject>(&cabin);
        GameObject& board = Point(cabin, root.name() + "Board", cabin.transform().position());
        Volume(board, {1.2f, 2.0f, 1.6f});
        lift.trigger = engine::Ref<OnPlayerTrigger>(&board.AddComponent<OnPlayerTrigger>());
        Look(cabin, "Platform", cabin.transform().position() + glm::vec3(0.0f, 0.05f, 0.0f), {1.4f, 0.1f, 1.4f},
             kSteel);
        Look(cabin, "Rope", cabin.transform().position() + glm::vec3(0.0f, 1.5f, 0.0f), {0.05f, 3.0f, 0.05f}, kSteel);
        context.anchors[root.name()] = &root;
    }
}

void PassageParts::CheckMineLifts(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("mineLifts: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i) {
        const std::string at = RecipeValues::Where("mineLifts", i);
        if (!JsonShape::Typed(section[i], at,
                              {{"name", Want::Text},
                               {"x", Want::Number},
                               {"z", Want::Number},
                               {"stops", Want::Array},
                               {"changeCameraBase", Want::Flag}},
                              problems))
            continue;
        const Json& stops = RecipeValues::Array(section[i], "stops");
        if (stops.size() < 2) problems.push_back(at + ": a mine lift needs at least two stops");
        for (size_t s = 0; s < stops.size(); ++s) {
            if (!RecipeValues::IsNumber(stops[s], "y"))
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: no y");
            else if (s > 0 && RecipeValues::Float(stops[s], "y") >= RecipeValues::Float(stops[s - 1], "y"))
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: stops run top to bottom");
        }
    }
}

// ---- rotation passages ---------------------------------------------------------------------------

void PassageParts::BuildRotations(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& entry = section[i];
        if (!entry.is_object()) continue;
        GameObject& go = MakeObject(context, RecipeValues::String(entry, "name", "RotatePassage" + std::to_string(i)));
        go.transform().SetPosition(RecipeValues::Vec3(entry, "position"));
        Volume(go, RecipeValues::Vec3(entry, "size", {0.8f, 2.0f, 1.2f}));
        auto& trigger = go.AddComponent<TriggerRotateCamera>();
        trigger.defaultPoint =
            engine::Ref<GameObject>(&Point(go, "DefaultPoint", RecipeValues::Vec3(entry, "defaultPoint")));
        trigger.sidePoint = engine::Ref<GameObject>(&Point(go, "SidePoint", RecipeValues::Vec3(entry, "sidePoint")));
        // The side tunnel's own ground, from the mine's slab out to its end.
        const Json& floor = entry.contains("floor") ? entry["floor"] : Json();
        if (floor.is_object()) {
            const glm::vec3 centre = RecipeValues::Vec3(floor, "centre");
            const glm::vec3 size = RecipeValues::Vec3(floor, "size", {2.0f, 0.5f, 4.0f});
            Solid(go, "SideGround", centre, size);
            Look(go, "SideGroundLook", centre, size, {0.35f, 0.27f, 0.2f, 1.0f});
            // Rock closes the tunnel's far end: nobody walks off it into the dark.
            const glm::vec3 endCentre{centre.x, centre.y + size.y * 0.5f + 1.25f, centre.z + size.z * 0.5f + 0.1f};
            const glm::vec3 endSize{size.x, 2.5f, 0.2f};
            Solid(go, "SideEnd", endCentre, endSize);
            Look(go, "SideEndLook", endCentre, endSize, {0.3f, 0.23f, 0.17f, 1.0f});
        }
    }
}

void PassageParts::CheckRotations(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("rotationPassages: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i)
        Members(section[i], RecipeValues::Where("rotationPassages", i),
                {{"name", Want::Text},
                 {"position", Want::Vec3},
                 {"size", Want::Vec3},
                 {"defaultPoint", Want::Vec3},
                 {"sidePoint", Want::Vec3},
                 {"floor", Want::Object}},
                {"position", "defaultPoint", "sidePoint"}, problems);
}

// ---- teleport triggers ---------------------------------------------------------------------------

void PassageParts::BuildTeleports(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& entry = section[i];
        if (!entry.is_object()) continue;
        GameObject& go =
            MakeObject(context, RecipeValues::String(entry, "name", "TeleportTrigger" + std::to_string(i)));
        go.transform().SetPosition(RecipeValues::Vec3(entry, "position"));
        const glm::vec3 size = RecipeValues::Vec3(entry, "size", {1.0f, 2.0f, 1.6f});
        Volume(go, size);
        go.AddComponent<TriggerTeleported>();
        // A glowing ring in the rock shows the way home.
        GameObject& glow = Point(go, "Glow", go.transform().position() + glm::vec3(0.0f, size.y * 0.5f, 0.6f));
        auto& r = glow.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::Meshes::Sphere;
        r.material.colour = {0.4f, 0.95f, 1.0f, 1.0f};
        r.material.unlit = true;
        r.localOffset = glm::scale(glm::mat4(1.0f), {0.9f, 1.6f, 0.1f});
    }
}

void PassageParts::CheckTeleports(const Json&, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("teleports: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i)
        Members(section[i], RecipeValues::Where("teleports", i),
                {{"name", Want::Text}, {"position", Want::Vec3}, {"size", Want::Vec3}}, {"position"}, problems);
}

// ---- the lift shaft's look -----------------------------------------------------------------------

void PassageParts::BuildShaftLooks(GameObject& liftRoot, LiftController& lift, const std::string& name) {
    if (lift.floorPoint.empty() || !lift.floorPoint.front()) return;
    GameObject& shaft = GameObject::Create(name + "Shaft", &liftRoot.transform());
    auto& changer = shaft.AddComponent<LevelMeshChanger>();
    const glm::vec3 top = lift.floorPoint.front()->transform().position();
    std::vector<engine::Ref<GameObject>> looks;
    // The lifts pick their look by the count of floors opened on the whole island: a lift that starts
    // lower down shows nothing new until its own stops open.
    for (int k = 0; k < lift.offsetFloor; ++k)
        looks.emplace_back(&GameObject::Create(name + "ShaftLookAbove" + std::to_string(k), &shaft.transform()));
    // Look k shows once k + 1 of the mine's floors are open: the cabin's rails run down to stop k + 1.
    for (size_t k = 0; k + 1 < lift.floorPoint.size(); ++k) {
        GameObject& look = GameObject::Create(name + "ShaftLook" + std::to_string(k), &shaft.transform());
        const float bottom = lift.floorPoint[k + 1] ? lift.floorPoint[k + 1]->transform().position().y : top.y;
        const float length = top.y - bottom + 2.4f;
        const float mid = (top.y + 2.4f + bottom) * 0.5f;
        // Just inside the shaft's walls, so no face of a rail lies in a wall's plane.
        for (int s = -1; s <= 1; s += 2)
            Look(look, "Rail", {top.x + 1.17f * static_cast<float>(s), mid, top.z + 0.9f}, {0.1f, length, 0.1f},
                 kSteel);
        look.SetActive(false);
        looks.emplace_back(&look);
    }
    changer.SetMeshs(std::move(looks));
    lift.visualBlockFloor = engine::Ref<LevelMeshChanger>(&changer);
}

void PassageParts::Register() {
    IslandParts::Register("mineShafts", 340, &PassageParts::BuildMineShafts, &PassageParts::CheckMineShafts);
    IslandParts::Register("mineLifts", 350, &PassageParts::BuildMineLifts, &PassageParts::CheckMineLifts);
    IslandParts::Register("rotationPassages", 360, &PassageParts::BuildRotations, &PassageParts::CheckRotations);
    IslandParts::Register("teleports", 370, &PassageParts::BuildTeleports, &PassageParts::CheckTeleports);
}

}  // namespace game
