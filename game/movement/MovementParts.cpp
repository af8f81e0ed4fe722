#include "game/movement/MovementParts.h"
#include "game/movement/PassageParts.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/CameraView.h"
#include "game/level/IslandParts.h"
#include "game/level/IslandPieces.h"
#include "game/level/RecipeValues.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/ChangeGameTypeTrigger.h"
#include "game/movement/FloorOpenTrigger.h"
#include "game/movement/LiftController.h"
#include "game/movement/LiftInvoker.h"
#include "game/movement/PlayerController.h"
#include "game/movement/StairController.h"
#include "game/movement/StairsTriggerEnter.h"
#include "game/movement/StickmanController.h"
#include "game/movement/SwipeStairsTriggerEnter.h"

namespace game {

using engine::json::Json;

namespace {

// A null parent is allowed and puts the object directly in the scene, which is what happens when
// LevelParent finds no level root.
engine::GameObject& MakeObject(IslandBuildContext& context, const std::string& name, engine::Transform* parent) {
    if (parent) return engine::GameObject::Create(name, parent);
    return context.scene.CreateObject(name);
}

engine::Transform* LevelParent(IslandBuildContext& context) {
    return context.levelRoot ? &context.levelRoot->transform() : nullptr;
}

// ---- lifts -------------------------------------------------------------------------------------

constexpr glm::vec3 kCabinSize{2.0f, 2.4f, 2.0f};
// With the boxes centred on the shaft, a call volume reaches 3 units to each side along x where
// the cabin reaches 1, so the miner touches it before he gets to the cabin.
constexpr glm::vec3 kCallSize{6.0f, 2.0f, 3.0f};

void BuildLifts(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    const Json& lifts = section;
    engine::GameObject& group = MakeObject(context, "Lifts", LevelParent(context));
    for (size_t i = 0; i < lifts.size(); ++i) {
        const Json& entry = lifts[i];
        if (!entry.is_object()) continue;
        const std::string name = RecipeValues::String(entry, "name", "Lift" + std::to_string(i + 1));
        const float x = RecipeValues::Float(entry, "x");
        const float z = RecipeValues::Float(entry, "z");
        const Json& stops = RecipeValues::Array(entry, "stops");
        if (stops.empty()) {
            engine::Log::Warning("#STAIRS lift '{}' has no stops in the recipe: skipped", name);
            continue;
        }
        engine::GameObject& root = engine::GameObject::Create(name, &group.transform());
        std::vector<engine::Ref<engine::GameObject>> points;
        for (size_t s = 0; s < stops.size(); ++s) {
            const float y = RecipeValues::Float(stops[s], "y");
            engine::GameObject& stop =
                engine::GameObject::Create(name + "_Stop" + std::to_string(s), &root.transform());
            stop.transform().SetPosition({x, y, z});
            points.emplace_back(stop);
        }
        // A call volume around every stop, wider than the cabin, so that a miner arriving on a floor by
        // the stairs finds the cabin waiting when he walks in.
        if (RecipeValues::Bool(entry, "callers", true))
            for (size_t s = 0; s < points.size(); ++s) {
                engine::GameObject& call =
                    engine::GameObject::Create(name + "_Call" + std::to_string(s), &points[s]->transform());
                call.transform().SetPosition(points[s]->transform().position());
                IslandPieces::StandingVolume(call, kCallSize);
                call.AddComponent<LiftInvoker>();
            }
        engine::GameObject& cabin = engine::GameObject::Create(name + "Cabin", &root.transform());
        cabin.transform().SetPosition(points.front()->transform().position());
        IslandPieces::StandingVolume(cabin, kCabinSize);
        auto& lift = cabin.AddComponent<LiftController>();
        lift.floorPoint = points;
        lift.offsetFloor = RecipeValues::Int(stops[0], "floor", kSurfaceRecipeFloor) + 1;
        for (int p = 0; p < 2; ++p) {
            engine::GameObject& particle =
                engine::GameObject::Create(name + "Particles" + std::to_string(p), &cabin.transform());
            particle.transform().SetLocalPosition({0.0f, p == 0 ? 0.2f : 2.2f, 0.0f});
            particle.transform().SetLocalScale(glm::vec3(0.0f));
            lift.particles.emplace_back(particle);
        }
        PassageParts::BuildShaftLooks(root, lift, name);
        context.anchors[name] = &cabin;
    }
}

void CheckLifts(const Json& /*recipe*/, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("lifts: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& lift = section[i];
        const std::string at = RecipeValues::Where("lifts", i);
        const Json& stops = RecipeValues::Array(lift, "stops");
        if (stops.size() < 2) problems.push_back(at + ": a lift needs at least two stops");
        for (size_t s = 0; s < stops.size(); ++s) {
            if (!RecipeValues::IsNumber(stops[s], "y"))
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: no y");
            if (!RecipeValues::IsInt(stops[s], "floor"))
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: no integer floor");
            if (s > 0 && RecipeValues::Float(stops[s], "y") >= RecipeValues::Float(stops[s - 1], "y"))
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: stops run top to bottom");
            if (s > 0 && RecipeValues::Int(stops[s], "floor") != RecipeValues::Int(stops[s - 1], "floor") + 1)
                problems.push_back(at + ".stops[" + std::to_string(s) + "]: floors of a lift follow one another");
        }
        // The lifts open their floors one after the other: the first starts on the surface, each later
        // one where the one before it ends, or the floors below would open out of turn or never.
        if (stops.empty()) continue;
        const int top = RecipeValues::Int(stops[0], "floor", kSurfaceRecipeFloor);
        if (i == 0 && top != kSurfaceRecipeFloor)
            problems.push_back(at + ": the first lift starts on the surface (floor -1), not on floor " +
                               std::to_string(top));
        if (i > 0) {
            const Json& above = RecipeValues::Array(section[i - 1], "stops");
            const int bottom = above.empty() ? kSurfaceRecipeFloor - 1 : RecipeValues::Int(above.back(), "floor", -2);
            if (top != bottom)
                problems.push_back(at + ": starts on floor " + std::to_string(top) +
                                   ", where the lift before it does not end (floor " + std::to_string(bottom) + ")");
        }
    }
}

// ---- stairs ------------------------------------------------------------------------------------

constexpr glm::vec3 kLandingSize{1.6f, 1.2f, 1.6f};

void BuildStairs(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    engine::GameObject& group = MakeObject(context, "Stairs", LevelParent(context));
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& entry = section[i];
        const std::string name = RecipeValues::String(entry, "name", "Stairs" + std::to_string(i + 1));
        const float x = RecipeValues::Float(entry, "x");
        const float z = RecipeValues::Float(entry, "z");
        const Json& landings = RecipeValues::Array(entry, "landings");
        if (landings.size() < 2) {
            engine::Log::Warning("#STAIRS stairway '{}' has {} landing(s) in the recipe: skipped", name,
                                 landings.size());
            continue;
        }
        engine::GameObject& root = engine::GameObject::Create(name, &group.transform());
        root.transform().SetPosition({x, RecipeValues::Float(landings[0], "y"), z});
        auto& stairs = root.AddComponent<StairController>();
        engine::GameObject& box = engine::GameObject::Create(name + "Box", &root.transform());
        box.transform().SetPosition(root.transform().position());
        stairs.stairBox = &box;
        for (size_t l = 0; l < landings.size(); ++l) {
            const Json& landingSpec = landings[l];
            const float y = RecipeValues::Float(landingSpec, "y");
            engine::GameObject& go =
                engine::GameObject::Create(name + "_Landing" + std::to_string(l), &root.transform());
            go.transform().SetPosition({x, y, z});
            IslandPieces::StandingVolume(go, kLandingSize);
            // A joystick-gated landing starts its trip only on an upward push, so a miner can walk past it.
            StairsTriggerEnter& landing = RecipeValues::Bool(landingSpec, "swipe", false)
                                              ? go.AddComponent<SwipeStairsTriggerEnter>()
                                              : go.AddComponent<StairsTriggerEnter>();
            const int defaultVector = l + 1 < landings.size() ? 1 : -1;
            landing.VectorMove = RecipeValues::Int(landingSpec, "vectorMove", defaultVector);
            const Json& exits = RecipeValues::Array(landingSpec, "exit");
            for (size_t e = 0; e < exits.size(); ++e) {
                if (!RecipeValues::IsVec3(exits[e])) continue;
                engine::GameObject& point =
                    engine::GameObject::Create(go.name() + "_Exit" + std::to_string(e), &go.transform());
                point.transform().SetPosition(
                    {exits[e][0].get<float>(), exits[e][1].get<float>(), exits[e][2].get<float>()});
                landing.exitPoint.emplace_back(point);
            }
        }
        context.anchors[name] = &root;
    }
}

void CheckStairs(const Json& /*recipe*/, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("stairs: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i) {
        const std::string at = RecipeValues::Where("stairs", i);
        const Json& landings = RecipeValues::Array(section[i], "landings");
        if (landings.size() < 2) problems.push_back(at + ": a stairway needs at least two landings");
        for (size_t l = 0; l < landings.size(); ++l) {
            if (!RecipeValues::IsNumber(landings[l], "y"))
                problems.push_back(at + ".landings[" + std::to_string(l) + "]: no y");
            if (landings[l].is_object() && landings[l].contains("vectorMove")) {
                const int v = RecipeValues::Int(landings[l], "vectorMove");
                if (v != 1 && v != -1)
                    problems.push_back(at + ".landings[" + std::to_string(l) + "]: vectorMove must be 1 or -1");
            }
        }
    }
}

// ---- triggers ----------------------------------------------------------------------------------

// A recipe volume gives its box centre; the object sits at the bottom of the box, on the ground the
// miner walks on, because the mine entrance compares his feet with its own height.
void PlaceVolume(engine::GameObject& go, const Json& entry, const glm::vec3& defaultSize) {
    const glm::vec3 size = RecipeValues::Vec3(entry, "size", defaultSize);
    const glm::vec3 centre = RecipeValues::Vec3(entry, "position");
    go.transform().SetPosition(centre - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    IslandPieces::StandingVolume(go, size);
}

// Unlike the other trigger sections this one is a single object, since an island has one entrance
// here, and its anchor name is fixed.
void BuildMineEntrance(IslandBuildContext& context, const Json& section) {
    engine::GameObject& go = MakeObject(context, "MineEntrance", LevelParent(context));
    PlaceVolume(go, section, {2.0f, 1.0f, 2.0f});
    go.AddComponent<ChangeGameTypeTrigger>();
    context.anchors["MineEntrance"] = &go;
}

void CheckMineEntrance(const Json& /*recipe*/, const Json& section, std::vector<std::string>& problems) {
    // The tests run left to right, so the position is read only once the section is known to be an
    // object that has one.
    if (!section.is_object() || !section.contains("position") || !RecipeValues::IsVec3(section["position"]))
        problems.push_back("mineEntrance: needs a position [x, y, z]");
}

void BuildFloorTriggers(IslandBuildContext& context, const Json& section) {
    if (!section.is_array()) return;
    engine::GameObject& group = MakeObject(context, "FloorTriggers", LevelParent(context));
    for (size_t i = 0; i < section.size(); ++i) {
        const Json& entry = section[i];
        const int floorNumber = RecipeValues::Int(entry, "floorNumberOpen");
        // The floor number goes into the object's name, not the array index, so two triggers for
        // the same floor share a name but remain separate objects.
        engine::GameObject& go =
            engine::GameObject::Create("FloorOpenTrigger" + std::to_string(floorNumber), &group.transform());
        PlaceVolume(go, entry, {1.0f, 2.5f, 2.0f});
        go.AddComponent<FloorOpenTrigger>().floorNumberOpen = floorNumber;
    }
}

void CheckFloorTriggers(const Json& /*recipe*/, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_array()) {
        problems.push_back("floorTriggers: not an array");
        return;
    }
    for (size_t i = 0; i < section.size(); ++i) {
        if (!RecipeValues::IsInt(section[i], "floorNumberOpen") || RecipeValues::Int(section[i], "floorNumberOpen") < 1)
            problems.push_back(RecipeValues::Where("floorTriggers", i) +
                               ": floorNumberOpen must be a positive integer");
        if (!section[i].is_object() || !section[i].contains("position") ||
            !RecipeValues::IsVec3(section[i]["position"]))
            problems.push_back(RecipeValues::Where("floorTriggers", i) + ": needs a position [x, y, z]");
    }
}

// ---- the miner and the camera ----------------------------------------------------------------------

void BuildPlayer(IslandBuildContext& context, const Json& section) {
    // The miner is created in the scene itself, not under the level root, so he is no child of the
    // level's objects.
    engine::GameObject& miner = context.scene.CreateObject("Player");
    miner.SetTag("Player");
    miner.transform().SetPosition(RecipeValues::Vec3(section, "spawn"));
    auto& body = miner.AddComponent<engine::Rigidbody>();
    body.SetMass(RecipeValues::Float(section, "mass", 1.0f));
    // Physics may not rotate the body, which keeps the capsule from tipping over on contact;
    // MotorMovement turns the miner through his transform instead.
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& capsule = miner.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    // Half of the 1.8 height, so the capsule's bottom is at the object's origin and the miner's
    // position is the position of his feet.
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    miner.AddComponent<StickmanController>();
    auto& controller = miner.AddComponent<PlayerController>();
    controller.speedRun = RecipeValues::Float(section, "speedRun", 4.5f);
    context.anchors["Player"] = &miner;
}

// A portrait phone's surface view that would sit under the grass, look along it or lose the miner
// in the distance is refused.
void CheckCamera(const Json& /*recipe*/, const Json& section, std::vector<std::string>& problems) {
    if (!section.is_object() || !section.contains("portraitSurface")) return;
    const Json& portrait = section["portraitSurface"];
    if (!portrait.is_object()) {
        problems.push_back("camera.portraitSurface: expected an object {distance, angle, lead, backRoom}");
        return;
    }
    const struct {
        const char* key;
        int lo, hi;
    } ranges[] = {{"distance", 4, 40}, {"angle", 10, 80}, {"lead", -8, 8}, {"backRoom", 0, 30}};
    for (const auto& r : ranges)
        if (portrait.contains(r.key) && (!portrait[r.key].is_number() || !(portrait[r.key].get<double>() >= r.lo) ||
                                         !(portrait[r.key].get<double>() <= r.hi)))
            problems.push_back("camera.portraitSurface." + std::string(r.key) + ": expected a number from " +
                               std::to_string(r.lo) + " to " + std::to_string(r.hi));
}

void BuildCamera(IslandBuildContext& context, const Json& section) {
    engine::GameObject& go = context.scene.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    auto& follow = go.AddComponent<CameraFollow>();
    follow.offset = RecipeValues::Vec3(section, "offset", {0.0f, 1.0f, 0.0f});
    follow.distance = RecipeValues::Float(section, "distance", 10.0f);
    follow.angleOffset = RecipeValues::Float(section, "angle", 35.0f);
    if (section.is_object() && section.contains("portraitSurface")) {
        const Json& portrait = section["portraitSurface"];
        follow.portraitSurface = {RecipeValues::Float(portrait, "distance", follow.portraitSurface.distance),
                                  RecipeValues::Float(portrait, "angle", follow.portraitSurface.angle),
                                  RecipeValues::Float(portrait, "lead", follow.portraitSurface.lead),
                                  RecipeValues::Float(portrait, "backRoom", follow.portraitSurface.backRoom)};
    }
    static const Json kNone = Json::object();
    auto member = [](const Json& obj, const char* key) -> const Json& {
        return obj.is_object() && obj.contains(key) && obj[key].is_object() ? obj[key] : kNone;
    };
    follow.surfaceY = RecipeValues::Vec3(member(context.recipe, "player"), "spawn").y;
    if (const Json& surface = member(member(context.recipe, "level"), "surface"); !surface.empty()) {
        const Json& back = RecipeValues::Array(surface, "max");
        if (back.size() == 2 && back[1].is_number()) follow.surfaceBackZ = back[1].get<float>();
    }
    for (const Json& floor : RecipeValues::Array(context.recipe, "floors")) {
        const Json& tunnel = member(floor, "tunnel");
        if (tunnel.empty()) continue;
        follow.tunnels.push_back({RecipeValues::Float(floor, "y", 0.0f), RecipeValues::Float(tunnel, "xMin", 0.0f),
                                  RecipeValues::Float(tunnel, "xMax", 0.0f)});
    }
    // The lens the renderer draws the island through.
    auto& lens = go.AddComponent<engine::CameraView>();
    lens.fieldOfView = RecipeValues::Float(section, "fov", 50.0f);
    lens.nearClipPlane = RecipeValues::Float(section, "near", 0.3f);
    lens.farClipPlane = RecipeValues::Float(section, "far", 200.0f);
    if (auto it = context.anchors.find("Player"); it != context.anchors.end() && it->second) {
        follow.SetTarget(&it->second->transform());
        const glm::vec3 look = it->second->transform().position() + follow.offset;
        go.transform().SetPosition(look + follow.DirectionFor(GameType::Base) * follow.distance);
        go.transform().LookAt(look);
    }
    context.anchors["Camera"] = &go;
}

}  // namespace

void RegisterMovementParts() {
    IslandParts::Register("lifts", 300, BuildLifts, CheckLifts);
    IslandParts::Register("stairs", 310, BuildStairs, CheckStairs);
    IslandParts::Register("mineEntrance", 320, BuildMineEntrance, CheckMineEntrance);
    IslandParts::Register("floorTriggers", 330, BuildFloorTriggers, CheckFloorTriggers);
    PassageParts::Register();
    IslandParts::Register("player", 600, BuildPlayer);
    IslandParts::Register("camera", 700, BuildCamera, CheckCamera);
}

}  // namespace game
