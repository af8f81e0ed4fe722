#include "game/mining/MiningParts.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameController.h"
#include "game/level/RecipePlaceholder.h"
#include "game/level/RecipeValues.h"
#include "game/mining/BirdPoint.h"
#include "game/mining/BirdsController.h"
#include "game/mining/ChestSpawner.h"
#include "game/mining/FindsParts.h"
#include "game/mining/IslandPlateText.h"
#include "game/mining/LevelController.h"
#include "game/mining/MiningLayers.h"
#include "game/mining/OpenableLevelEnvironment.h"
#include "game/mining/PickVisualController.h"

#include <algorithm>
#include <set>

namespace game {

using engine::json::Json;

engine::GameObject& MiningParts::MakeChild(IslandBuildContext& context, const std::string& name,
                                           engine::GameObject* parent) {
    if (!parent) parent = context.levelRoot;
    if (parent) return engine::GameObject::Create(name, &parent->transform());
    return context.scene.CreateObject(name);
}

// Cuts the area into a grid along every hole edge, then joins neighbouring solid cells of a row
// into one box. Example: a 10 x 10 area from 0 to 10 with a hole from 4 to 6 both ways gives the
// cuts 0, 4, 6, 10. The first and last rows become one full-width box each, the middle row one box
// on each side of the hole, four boxes in all.
void MiningParts::BuildSlab(engine::GameObject& parent, const std::string& name, const Rect& area,
                            const std::vector<Rect>& holes, float top, float thickness) {
    // Sets keep the cuts sorted and drop equal ones, so the result does not depend on the order of
    // the holes.
    std::set<float> xs{area.min.x, area.max.x}, zs{area.min.y, area.max.y};
    for (const Rect& h : holes) {
        // Clamping keeps a hole that reaches past the area from widening the slab; a hole wholly
        // outside only adds cuts on the border.
        xs.insert(std::clamp(h.min.x, area.min.x, area.max.x));
        xs.insert(std::clamp(h.max.x, area.min.x, area.max.x));
        zs.insert(std::clamp(h.min.y, area.min.y, area.max.y));
        zs.insert(std::clamp(h.max.y, area.min.y, area.max.y));
    }
    const std::vector<float> X(xs.begin(), xs.end()), Z(zs.begin(), zs.end());
    // Testing a cell's centre is enough, because the hole edges are themselves cuts and none runs
    // through the inside of a cell.
    auto solid = [&](float cx, float cz) {
        for (const Rect& h : holes)
            if (cx > h.min.x && cx < h.max.x && cz > h.min.y && cz < h.max.y) return false;
        return true;
    };
    int piece = 0;
    for (size_t j = 0; j + 1 < Z.size(); ++j) {
        size_t i = 0;
        while (i + 1 < X.size()) {
            const float cz = (Z[j] + Z[j + 1]) * 0.5f;
            if (!solid((X[i] + X[i + 1]) * 0.5f, cz)) {
                ++i;
                continue;
            }
            // Here end is the index of the box's right-hand cut, and it moves on while the next
            // cell is solid too.
            size_t end = i + 1;  // merge solid cells along x
            while (end + 1 < X.size() && solid((X[end] + X[end + 1]) * 0.5f, cz)) ++end;
            const glm::vec3 size(X[end] - X[i], thickness, Z[j + 1] - Z[j]);
            // Slivers left by nearly equal cuts get no collider and use up no piece number.
            if (size.x > 1e-4f && size.z > 1e-4f) {
                engine::GameObject& go =
                    engine::GameObject::Create(name + std::to_string(piece++), &parent.transform());
                // The box is placed by its centre, so top 0 with thickness 1 puts it at y -0.5.
                go.transform().SetPosition(
                    glm::vec3((X[i] + X[end]) * 0.5f, top - thickness * 0.5f, (Z[j] + Z[j + 1]) * 0.5f));
                go.AddComponent<engine::BoxCollider>().SetSize(size);
            }
            // Continues from the cut where the box ended; the cell there is either a hole or past
            // the last column.
            i = end;
        }
    }
}

namespace {

bool IsPair(const Json& xz) { return xz.size() == 2 && xz[0].is_number() && xz[1].is_number(); }

MiningParts::Rect ReadRect(const Json& obj) {
    MiningParts::Rect r;
    const Json& min = RecipeValues::Array(obj, "min");
    const Json& max = RecipeValues::Array(obj, "max");
    if (IsPair(min)) r.min = {min[0].get<float>(), min[1].get<float>()};
    if (IsPair(max)) r.max = {max[0].get<float>(), max[1].get<float>()};
    return r;
}

void Place(engine::GameObject& go, const Json& entry) {
    go.transform().SetPosition(RecipeValues::Vec3(entry, "position"));
    go.transform().SetEulerAngles(RecipeValues::Vec3(entry, "rotation"));
}

// Keeps the section's name and its raw data on the object, so the recipe values can still be read
// from it after the build.
void Hold(engine::GameObject& go, const std::string& section, const Json& data) {
    auto& holder = go.AddComponent<RecipePlaceholder>();
    holder.section = section;
    holder.data = data;
}

// One object per array entry (or one for an object section), named from the entry or the section.
void BuildNamedPlaceholders(IslandBuildContext& context, const std::string& section, const Json& value) {
    if (value.is_object()) {
        engine::GameObject& go = MiningParts::MakeChild(context, RecipeValues::String(value, "name", section));
        Place(go, value);
        Hold(go, section, value);
        // Anchors are keyed by object name, so a later object with the same name replaces the
        // earlier one here.
        context.anchors[go.name()] = &go;
        return;
    }
    int i = 0;
    // A value that is neither object nor array is treated as an empty list and builds nothing.
    for (const Json& entry : value.is_array() ? value : Json::array()) {
        engine::GameObject& go =
            MiningParts::MakeChild(context, RecipeValues::String(entry, "name", section + std::to_string(i)));
        Place(go, entry);
        Hold(go, section, entry);
        context.anchors[go.name()] = &go;
        // Counts named entries as well, so in "stands" an unnamed entry after a named one is
        // called stands1.
        ++i;
    }
}

// A builder registered before this call keeps its section; the placeholder only fills a gap.
void RegisterIfFree(const std::string& section, int order, IslandParts::BuildFn build) {
    if (!IslandParts::Has(section)) IslandParts::Register(section, order, std::move(build));
}

}  // namespace

std::vector<MiningParts::Rect> MiningParts::ReadHoles(const Json& obj) {
    std::vector<Rect> holes;
    for (const Json& h : RecipeValues::Array(obj, "holes"))
        if (IsPair(RecipeValues::Array(h, "min")) && IsPair(RecipeValues::Array(h, "max")))
            holes.push_back(ReadRect(h));
    return holes;
}

void MiningParts::BuildLevel(IslandBuildContext& context, const Json& section) {
    MiningLayers::Setup();
    engine::GameObject& root = context.scene.CreateObject(
        RecipeValues::String(section, "name", RecipeValues::String(context.recipe, "name", "Level")));
    auto& level = root.AddComponent<LevelController>();
    level.textOnPlate = RecipeValues::String(section, "textOnPlate", level.textOnPlate);
    context.levelRoot = &root;
    context.anchors["Level"] = &root;

    if (section.contains("plate")) {
        const Json& plate = section["plate"];
        engine::GameObject& go = MakeChild(context, "Plate");
        Place(go, plate);
        level.islandNumber = engine::Ref<IslandPlateText>(&go.AddComponent<IslandPlateText>());
        context.anchors["Plate"] = &go;
    }

    if (section.contains("surface")) {
        const Json& surface = section["surface"];
        engine::GameObject& go = MakeChild(context, "Surface");
        BuildSlab(go, "SurfaceGround", ReadRect(surface), ReadHoles(surface), RecipeValues::Float(surface, "top", 0.0f),
                  RecipeValues::Float(surface, "thickness", 1.0f));
        context.anchors["Surface"] = &go;
    }
    engine::GameObject& mine = MakeChild(context, "MineRoot");
    context.anchors["MineRoot"] = &mine;
}

// Relies on BuildLevel having set the level root. Without one it logs an error and leaves the
// level uninitialised.
void MiningParts::BuildLayout(IslandBuildContext& context, const Json&) {
    if (!context.levelRoot) {
        engine::Log::Error("IslandBuilder: no level root; the layout pass is skipped");
        return;
    }
    if (auto* level = context.levelRoot->GetComponent<LevelController>()) level->InitializeLevel();
}

void MiningParts::RegisterPlaceholders() {
    for (const auto& [section, order] :
         std::vector<std::pair<std::string, int>>{{"shops", 400}, {"stands", 410}, {"dock", 420}}) {
        // Captured by name: clang 14 (the fuzz build) cannot capture a structured binding.
        RegisterIfFree(section, order, [name = section](IslandBuildContext& context, const Json& value) {
            BuildNamedPlaceholders(context, name, value);
        });
    }
    RegisterIfFree("idleIncome", 430, [](IslandBuildContext& context, const Json& section) {
        engine::GameObject& go = MakeChild(context, "IdleIncome");
        Place(go, section);
        go.AddComponent<IdleIncomeTrigger>();
        Hold(go, "idleIncome", section);
        // Tank / body / oil surface: the level finds the tank as the surface's grandparent.
        engine::GameObject& tank = engine::GameObject::Create("IdleIncomeTank", &go.transform());
        tank.transform().SetPosition(RecipeValues::Vec3(section, "tank", go.transform().position()));
        engine::GameObject& body = engine::GameObject::Create("TankBody", &tank.transform());
        engine::GameObject& surface = engine::GameObject::Create("OilSurface", &body.transform());
        surface.AddComponent<IdleIncomeTankOil>();
        context.anchors["IdleIncome"] = &go;
        context.anchors["IdleIncomeTank"] = &tank;
    });
    RegisterIfFree("birdPoints", 530, [](IslandBuildContext& context, const Json& section) {
        engine::GameObject& go = MakeChild(context, "BirdPoints");
        int i = 0;
        for (const char* kind : {"perch", "ground"}) {
            for (const Json& p : RecipeValues::Array(section, kind)) {
                engine::GameObject& point = engine::GameObject::Create(
                    std::string(kind == std::string("perch") ? "Perch" : "Ground") + std::to_string(i++),
                    &go.transform());
                if (RecipeValues::IsVec3(p))
                    point.transform().SetPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
                point.AddComponent<BirdPoint>().perch = kind == std::string("perch");
            }
        }
        // The flock the level hands these points to when it starts.
        engine::GameObject& flock = MakeChild(context, "Birds");
        auto& birds = flock.AddComponent<BirdsController>();
        if (auto it = context.anchors.find("GameController"); it != context.anchors.end())
            if (auto* controller = it->second->GetComponent<GameController>())
                controller->birdsController = engine::Ref<BirdsController>(birds);
    });
}

void RegisterMiningParts() {
    IslandParts::Register("level", 100, &MiningParts::BuildLevel, {}, false);
    IslandParts::Register("floors", 200, &MiningParts::BuildFloors, &MiningParts::CheckFloors, false);
    MiningParts::RegisterPlaceholders();
    RegisterFindsParts();
    IslandParts::Register("pick", 610, &MiningParts::BuildPick, {}, false);
    IslandParts::Register("layout", 1000, &MiningParts::BuildLayout, {}, true);
}

}  // namespace game
