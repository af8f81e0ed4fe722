#include "game/presentation/IslandView.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/ModelBuilder.h"
#include "engine/scene_render/RenderSystem.h"
#include "game/economy/EconomyParts.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/GameController.h"
#include "game/level/RecipeValues.h"
#include "game/mining/MinerAnimator.h"
#include "game/mining/ShardOfGround.h"
#include "game/mining/ShardRenderer.h"
#include "game/presentation/IslandMesh.h"
#include "game/presentation/Models.h"

namespace game {

namespace {

// Debris chips are drawn at this share of their shard's edge: a handful of small pieces reads as
// broken ground, a cloud of whole blocks hides the miner.
constexpr float kDebrisSize = 0.45f;

struct DebrisView {
    glm::vec3 eye, forward, right, up;
};

// How much of a debris chip (centre `at`, `radius` across) may be drawn: 1 clear of the miner
// standing at `feet`, falling to 0 as it comes over his body as the eye sees it (only chips nearer
// the eye than he is can cover him).
float ClearOfMiner(const DebrisView& view, const glm::vec3& at, float radius, const glm::vec3& feet) {
    const glm::vec3 body = feet + glm::vec3(0.0f, 0.9f, 0.0f);
    const float minerDepth = glm::dot(body - view.eye, view.forward);
    const float depth = glm::dot(at - view.eye, view.forward);
    if (depth <= 0.05f || depth >= minerDepth - 0.1f) return 1.0f;
    // The chip carried along its line of sight to the miner's depth, and its size with it.
    const float grow = minerDepth / depth;
    const glm::vec3 seen = view.eye + (at - view.eye) * grow - feet;
    const float across = std::abs(glm::dot(seen, view.right));
    const float height = glm::dot(seen, view.up);
    const float outside = std::max({across - 0.45f, -0.05f - height, height - 1.95f}) - radius * grow;
    return std::clamp(outside / 0.3f, 0.0f, 1.0f);
}

// The scenery is only ever seen from above: the faces turned to the ground (the feet of the props,
// sunk into the grass's relief) go, so none of them can flicker against another in one plane.
engine::MeshData WithoutFacesTurnedDown(engine::MeshData mesh) {
    engine::MeshData kept;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const engine::MeshVertex& a = mesh.vertices[mesh.indices[i]];
        if (a.normal.y < -0.999f) continue;
        const auto base = static_cast<std::uint32_t>(kept.vertices.size());
        for (int k = 0; k < 3; ++k) kept.vertices.push_back(mesh.vertices[mesh.indices[i + k]]);
        kept.indices.insert(kept.indices.end(), {base, base + 1, base + 2});
    }
    return kept;
}

}  // namespace

// Makes an empty child of this object for a model to be put on. Meshes whose vertices are already
// in world coordinates, such as shafts and steps, pass a zero position so that nothing is shifted
// twice.
engine::GameObject& IslandView::Prop(const std::string& name, const glm::vec3& position) {
    auto& go = engine::GameObject::Create(name, &gameObject().transform());
    go.transform().SetPosition(position);
    return go;
}

void IslandView::BuildWorld(const engine::json::Json& recipe,
                            const std::map<std::string, engine::GameObject*>& anchors) {
    auto& root = gameObject();
    look_ = IslandLook::ForRecipe(recipe);
    IslandMesh island = IslandMesh::FromRecipe(recipe);
    island.look = look_;
    LayOutWays(island, anchors);
    mineFaceZ_ = island.FaceZ();
    surfaceTop_ = island.surfaceTop;
    groundLow_ = {island.surfaceMin.x, island.surfaceTop - 1.0f, island.surfaceMin.y};
    groundHigh_ = {island.surfaceMax.x, island.surfaceTop, island.surfaceMax.y};
    mineFrontZ_ =
        RecipeValues::Float(recipe.contains("level") ? recipe["level"] : engine::json::Json(), "mineZ", 4.0f) - 0.5f;
    lamps_.clear();
    for (const glm::vec3& at : island.Lamps()) lamps_.push_back({at, look_.lampColour * 0.7f, look_.lampRadius});
    const std::string islandName = RecipeValues::String(recipe, "name", "Level");
    // The sea is opaque: the mine under it never shows through; its surf breaks on the beach.
    engine::Material water;
    water.colour = glm::vec4(look_.sea, 1.0f);
    water.water = true;
    surfaceOnly_.clear();
    surfaceShown_ = -1;
    overTheCut_.clear();
    overTheCutShown_ = -1;
    AddModel(
        "Sea:" + islandName, [&island] { return island.BuildSea(); }, water);
    engine::Material glow;
    glow.unlit = true;
    AddModel(
        "LampHeads:" + islandName, [&island] { return island.BuildLampHeads(); }, glow);
    if (engine::Runtime::HasCurrent())
        if (auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>()) {
            // The ground only takes shadows: nothing stands under it in the sun (the mine lies in
            // the dark), so neither part goes into the shadow map.
            for (const auto part : {IslandMesh::Part::Surface, IslandMesh::Part::Mine}) {
                const bool mine = part == IslandMesh::Part::Mine;
                const engine::MeshId mesh = rs->Model((mine ? "IslandMine:" : "Island:") + islandName,
                                                      [&island, part] { return island.Build(part); });
                if (mesh == engine::Meshes::None) continue;
                auto& ground = engine::GameObject::Create(mine ? "IslandMine" : "IslandGround", &root.transform());
                auto& r = ground.AddComponent<engine::MeshRenderer>();
                r.mesh = mesh;
                r.material.castsShadow = false;
                (mine ? mineGround_ : surfaceGround_) = engine::Ref<engine::MeshRenderer>(&r);
            }
        }
    // The game is laid out for a landscape view of a floor; a portrait screen sees as much across.
    if (const auto it = anchors.find("Camera"); it != anchors.end() && it->second)
        if (auto* lens = it->second->GetComponent<engine::CameraView>())
            lens->minHorizontalFieldOfView = engine::CameraView::HorizontalFor(lens->fieldOfView, 16.0f / 9.0f);
    DressSurface(recipe, anchors);
    DressScenery(island, recipe);
    DressLifts(recipe, anchors);
    DressStairs(recipe);
    // Pumps stand in their tunnel bays, as the floors made them.
    for (const auto& [name, go] : anchors)
        if (go && name.rfind("Floor", 0) == 0)
            for (OilPumpTrigger* pump : go->GetComponentsInChildren<OilPumpTrigger>(true))
                if (!pump->gameObject().GetComponentInChildren<engine::MeshRenderer>(true))
                    Models::Give(pump->gameObject(), ModelKind::OilPump);
}

void IslandView::DressSurface(const engine::json::Json& recipe,
                              const std::map<std::string, engine::GameObject*>& anchors) {
    // An object its own area already dressed (a model on it or on any part of it) keeps its look.
    auto dressed = [](const engine::GameObject& go) {
        return go.GetComponentInChildren<engine::MeshRenderer>(true) != nullptr;
    };
    auto give = [&](const std::string& name, ModelKind kind, const glm::mat4& frame = glm::mat4(1.0f)) {
        const auto it = anchors.find(name);
        if (it == anchors.end() || !it->second || dressed(*it->second)) return;
        Models::Give(*it->second, kind, frame);
    };
    // The shops and stands behind the mine are seen from the mine only from below, through the cut:
    // posts and undersides over the shaft. They are left out of the mine's views (the trees on the
    // rim stay, the skyline over the cut).
    auto overTheCut = [&](const std::string& name) {
        const auto it = anchors.find(name);
        if (it == anchors.end() || !it->second) return;
        for (engine::MeshRenderer* r : it->second->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (r->enabled()) overTheCut_.emplace_back(r);
    };
    // Whether some object of the scene already wears this model (the voyage gives the dock and boat theirs).
    auto worn = [&](ModelKind kind) {
        const engine::MeshId mesh = Models::MeshFor(kind);
        if (mesh == engine::Meshes::None) return true;
        for (engine::GameObject* go : gameObject().scene().AllObjects())
            if (auto* r = go->GetComponent<engine::MeshRenderer>(); r && r->mesh == mesh) return true;
        return false;
    };
    // The entrance hut over the shaft keeps its posts, lintel and roof against the sky from the
    // mine; its floor and dark back wall, a black box from below, are left out there.
    if (const auto it = anchors.find("MineEntrance"); it != anchors.end() && it->second && !dressed(*it->second)) {
        Models::Give(*it->second, ModelKind::MineEntrance);
        if (engine::MeshRenderer* inside = Models::Give(*it->second, ModelKind::MineEntranceInside))
            overTheCut_.emplace_back(inside);
    }
    // Each shop and stand wears its kind's model; an unknown kind (the recipe check refuses it) none.
    auto giveKinds = [&](const char* section, const std::vector<EconomyParts::Kind>& kinds) {
        for (const engine::json::Json& entry : RecipeValues::Array(recipe, section))
            if (const EconomyParts::Kind* kind = EconomyParts::Find(kinds, RecipeValues::String(entry, "kind"))) {
                give(RecipeValues::String(entry, "name"), kind->model);
                overTheCut(RecipeValues::String(entry, "name"));
            }
    };
    giveKinds("shops", EconomyParts::ShopKinds());
    giveKinds("stands", EconomyParts::StandKinds());
    give("IdleIncome", ModelKind::IdleIncome);
    give("IdleIncomeTank", ModelKind::BalloonTank);
    if (recipe.is_object() && recipe.contains("dock") && recipe["dock"].is_object()) {
        const engine::json::Json& dock = recipe["dock"];
        const std::string name = RecipeValues::String(dock, "name", "Dock");
        const glm::vec3 at = RecipeValues::Vec3(dock, "position");
        // The planks start on the beach and run out toward the boat.
        if (!worn(ModelKind::Dock)) {
            if (anchors.count(name) && anchors.at(name))
                give(name, ModelKind::Dock, glm::translate(glm::mat4(1.0f), {-2.0f, 0.05f, 0.0f}));
            else Models::Give(Prop("DockModel", at), ModelKind::Dock);
        }
        const glm::vec3 boat = RecipeValues::Vec3(dock, "boat", at + glm::vec3(2, 0, 0));
        if (!worn(ModelKind::Boat))
            Models::Give(Prop("BoatModel", boat + glm::vec3(2.0f, -0.35f, 0.0f)), ModelKind::Boat);
    }
    // Trees and stones round the rim of the grass, clear of everything built on it.
    const IslandMesh island = IslandMesh::FromRecipe(recipe);
    const glm::vec2 lo = island.surfaceMin, hi = island.surfaceMax;
    int n = 0;
    for (float x = lo.x + 2.0f; x <= hi.x - 2.0f; x += 5.5f)
        for (const float z : {lo.y + 1.5f, hi.y - 1.5f}) {
            const bool tree = (n++ % 3) != 1;
            const float jitter = static_cast<float>((n * 37) % 11) / 11.0f - 0.5f;
            auto& prop = Prop(tree ? "Tree" : "Stone", {x + jitter, island.surfaceTop, z + jitter * 0.6f});
            prop.transform().SetLocalEulerAngles({0.0f, 40.0f * n, 0.0f});
            const float scale = 0.8f + 0.3f * (jitter + 0.5f);
            prop.transform().SetLocalScale(glm::vec3(scale));
            Models::Give(prop, tree ? ModelKind::Tree : ModelKind::Rock);
        }
}

engine::MeshRenderer* IslandView::AddModel(const std::string& name, const std::function<engine::MeshData()>& build,
                                           const engine::Material& material) {
    auto* rs = engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>() : nullptr;
    if (!rs) return nullptr;
    const engine::MeshId mesh = rs->Model(name, build);
    if (mesh == engine::Meshes::None) return nullptr;
    auto& r = Prop(name.substr(0, name.find(':')), glm::vec3(0.0f)).AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    return &r;
}

void IslandView::Show(std::vector<engine::Ref<engine::MeshRenderer>>& models, int& state, bool shown) {
    if (state == (shown ? 1 : 0)) return;
    state = shown ? 1 : 0;
    for (const engine::Ref<engine::MeshRenderer>& r : models)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->SetEnabled(shown);
}

void IslandView::LayOutWays(IslandMesh& island, const std::map<std::string, engine::GameObject*>& anchors) {
    const glm::vec2 lo = island.surfaceMin, hi = island.surfaceMax;
    // What stands on the grass, and the ways between: nothing is set down on either.
    std::vector<glm::vec2>& built = island.built;
    built.clear();
    island.paths.clear();
    glm::vec2 dock(1e9f);
    for (const auto& [name, go] : anchors)
        if (go && (name.find("Shop") != std::string::npos || name.find("Stand") != std::string::npos ||
                   name == "MineEntrance" || name == "IdleIncome" || name == "IdleIncomeTank" || name == "Dock")) {
            const glm::vec3 p = go->transform().position();
            built.push_back({p.x, p.z});
            if (name == "Dock") dock = {p.x, p.z};
        }
    glm::vec2 entrance(2.0f, 4.0f);
    if (const auto it = anchors.find("MineEntrance"); it != anchors.end() && it->second) {
        const glm::vec3 p = it->second->transform().position();
        entrance = {p.x, p.z};
    }
    // A road along the front of the shops, a path from it to each door, down from the mine entrance
    // to where the miner comes up on the grass, and out to the dock.
    const float road = std::clamp(entrance.y + 2.2f, lo.y + 2.0f, hi.y - 2.0f);
    float west = entrance.x, east = entrance.x;
    for (const glm::vec2& p : built) {
        west = std::min(west, p.x);
        east = std::max(east, p.x);
    }
    island.paths.push_back({{west, road}, {east, road}});
    for (const glm::vec2& p : built)
        if (std::abs(p.y - road) > 1.2f)
            island.paths.push_back({{p.x, road}, {p.x, p.y + (p.y > road ? -1.4f : 1.4f)}});
    // The spawn, where the teleport and the voyage put the miner, is trodden flat too.
    island.paths.push_back({{entrance.x, entrance.y - 1.4f}, {0.0f, 0.0f}});
    if (dock.x < 1e8f) island.paths.push_back({{0.0f, 0.0f}, dock});
}

void IslandView::DressScenery(const IslandMesh& island, const engine::json::Json& recipe) {
    const float top = island.surfaceTop;
    const glm::vec2 lo = island.surfaceMin, hi = island.surfaceMax;
    const std::vector<glm::vec2>& built = island.built;
    auto ground = [&island, top](glm::vec2 q) { return top + island.GroundHeight(q.x, q.y); };
    auto clear = [&](glm::vec2 q, float margin) {
        if (q.x < lo.x + 0.6f || q.x > hi.x - 0.6f || q.y < lo.y + 0.6f || q.y > hi.y - 0.6f) return false;
        return island.DistanceToWays(q) > 0.3f + margin;
    };
    std::uint32_t seed = 0x9e3779b9u;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<float>(seed & 0xffffffu) / static_cast<float>(0xffffff);
    };

    engine::ModelBuilder b;
    b.skipGroundFaces = true;
    // The paths: trodden earth a finger above the flat grass, laid in short uneven slabs whose edges
    // wander, each its own tone; their ends overlap where they meet, each path a finger above the last.
    for (std::size_t i = 0; i < island.paths.size(); ++i) {
        const IslandMesh::Path& path = island.paths[i];
        const float y = top + 0.012f + 0.004f * static_cast<float>(i);
        const glm::vec2 along = path.b - path.a;
        const float length = glm::length(along);
        if (length < 1e-3f) continue;
        const glm::vec2 dir = along / length, side(-dir.y, dir.x);
        // Running on past each end by a half width, so joints and corners are covered.
        const float from = -IslandMesh::kPathHalfWidth * 0.8f, to = length + IslandMesh::kPathHalfWidth * 0.8f;
        const int pieces = std::max(1, static_cast<int>((to - from) / 0.9f));
        auto edge = [&](int k, float s) {
            const float t = from + (to - from) * static_cast<float>(k) / static_cast<float>(pieces);
            const float wobble = 0.12f * (next() - 0.5f);
            const glm::vec2 p = path.a + dir * t + side * s * (IslandMesh::kPathHalfWidth - 0.1f + wobble);
            return glm::vec3(p.x, y, p.y);
        };
        glm::vec3 l0 = edge(0, -1.0f), r0 = edge(0, 1.0f);
        for (int k = 0; k < pieces; ++k) {
            const glm::vec3 l1 = edge(k + 1, -1.0f), r1 = edge(k + 1, 1.0f);
            const float tone = 0.93f + 0.1f * next();
            b.Quad(l0, r0, r1, l1, {0, 1, 0}, glm::vec4(glm::vec3(island.path) * tone, 1.0f));
            l0 = l1;
            r0 = r1;
        }
        // Pebbles along the edges every stride or so.
        for (float t = 0.6f; t < length; t += 1.3f + 0.8f * next()) {
            const float s = next() < 0.5f ? -1.0f : 1.0f;
            const glm::vec2 q = path.a + dir * t + side * s * (IslandMesh::kPathHalfWidth + 0.15f);
            if (island.DistanceToWays(q) < 0.05f) continue;
            const float r = 0.08f + 0.08f * next();
            b.Prism({q.x, ground(q), q.y}, r, r * 0.5f, r * 0.7f, 5,
                    glm::vec4(glm::vec3(island.stones) * (0.85f + 0.3f * next()), 1.0f), next());
        }
    }
    // A tuft is a handful of blades leaning out from its foot, each its own green.
    for (int i = 0; i < island.tufts; ++i) {
        const glm::vec2 q(lo.x + (hi.x - lo.x) * next(), lo.y + (hi.y - lo.y) * next());
        if (!clear(q, 0.0f)) continue;
        const glm::vec3 foot(q.x, ground(q) - 0.03f, q.y);
        const float turn = 360.0f * next();
        for (int blade = 0; blade < 3; ++blade) {
            const float h = 0.25f + 0.25f * next();
            glm::mat4 frame = glm::translate(glm::mat4(1.0f), foot);
            frame = glm::rotate(frame, glm::radians(turn + 120.0f * static_cast<float>(blade)), {0, 1, 0});
            frame = glm::rotate(frame, glm::radians(12.0f + 16.0f * next()), {1, 0, 0});
            b.Push(frame);
            b.Prism({0.0f, 0.0f, 0.0f}, 0.045f + 0.02f * next(), 0.0f, h, 3,
                    glm::mix(island.grassShade, Models::GrassDark, 0.2f + 0.6f * next()), 60.0f * next());
            b.Pop();
        }
    }
    for (int i = 0; i < island.flowers && !island.flowerColours.empty(); ++i) {
        const glm::vec2 q(lo.x + (hi.x - lo.x) * next(), lo.y + (hi.y - lo.y) * next());
        if (!clear(q, 0.0f)) continue;
        const float h = 0.22f + 0.1f * next(), y = ground(q) - 0.02f;
        b.Box({q.x, y + h * 0.5f, q.y}, {0.03f, h, 0.03f}, Models::GrassDark);
        const glm::vec4 petal = island.flowerColours[static_cast<std::size_t>(i) % island.flowerColours.size()];
        b.Prism({q.x, y + h, q.y}, 0.09f, 0.05f, 0.06f, 5, petal, next());
    }
    for (int i = 0; i < island.rocks; ++i) {
        const glm::vec2 q(lo.x + (hi.x - lo.x) * next(), lo.y + (hi.y - lo.y) * next());
        if (!clear(q, 0.4f)) continue;
        const float r = 0.2f + 0.3f * next();
        b.Prism({q.x, ground(q) - 0.05f, q.y}, r, r * 0.5f, r * 0.9f, 5,
                glm::vec4(glm::vec3(island.stones) * (0.85f + 0.25f * next()), 1.0f), next());
    }
    // Bushes: a few round heaps of leaves in the open grass.
    for (int i = 0; i < island.bushes; ++i) {
        const glm::vec2 q(lo.x + (hi.x - lo.x) * next(), lo.y + (hi.y - lo.y) * next());
        if (!clear(q, 1.0f)) continue;
        const float r = 0.45f + 0.35f * next(), y = ground(q) - 0.05f;
        const glm::vec4 leaves = glm::mix(island.grassShade, Models::GrassDark, 0.6f + 0.3f * next());
        b.Prism({q.x, y, q.y}, r, r * 0.55f, r * 1.1f, 7, leaves, next());
        b.Prism({q.x + r * 0.6f, y + 0.01f, q.y - r * 0.3f}, r * 0.65f, r * 0.3f, r * 0.8f, 6,
                glm::vec4(glm::vec3(leaves) * 1.1f, 1.0f), next());
    }
    // A fence along the back of the grass, and lamps by the road.
    std::vector<glm::vec3> glows;
    if (island.fences) {
        const float z = hi.y - 0.8f;
        for (float x = lo.x + 1.5f; x + 2.0f <= hi.x - 1.5f; x += 2.0f) {
            b.Box({x, top + 0.35f, z}, {0.1f, 0.7f, 0.1f}, look_.timberDark);
            b.Box({x + 1.0f, top + 0.5f, z + 0.06f}, {2.0f, 0.07f, 0.03f}, look_.timber);
            b.Box({x + 1.0f, top + 0.25f, z + 0.09f}, {2.0f, 0.07f, 0.03f}, look_.timber);
        }
    }
    if (island.lamps && !island.paths.empty()) {
        const IslandMesh::Path& road = island.paths.front();
        for (float x = road.a.x; x <= road.b.x + 0.01f; x += 7.0f) {
            const glm::vec2 q(x + 0.5f, road.a.y - 1.3f);
            bool free = true;
            for (const glm::vec2& p : built) free = free && glm::distance(p, q) > 1.6f;
            if (!free) continue;
            b.Box({q.x, top + 0.9f, q.y}, {0.09f, 1.8f, 0.09f}, Models::SteelDark);
            b.Box({q.x, top + 1.86f, q.y}, {0.26f, 0.06f, 0.26f}, Models::SteelDark);
            glows.push_back({q.x, top + 1.72f, q.y});
        }
    }
    const std::string islandName = RecipeValues::String(recipe, "name", "Level");
    // Tufts and flowers are too small to cast a shadow worth its cost.
    engine::Material scenery;
    scenery.castsShadow = false;
    if (auto* r = AddModel(
            "Scenery:" + islandName, [&b] { return WithoutFacesTurnedDown(b.Take()); }, scenery))
        surfaceOnly_.emplace_back(r);
    engine::Material glow;
    glow.unlit = true;
    auto* pathLamps = AddModel(
        "PathLamps:" + islandName,
        [&glows, this] {
            engine::ModelBuilder g;
            for (const glm::vec3& at : glows) g.Box(at, {0.2f, 0.2f, 0.2f}, glm::vec4(look_.lampColour, 1.0f));
            return g.Take();
        },
        glow);
    if (pathLamps) surfaceOnly_.emplace_back(pathLamps);
    // Clouds far over the sea behind the island, low flat heaps of white.
    auto* clouds = AddModel(
        "Clouds:" + islandName,
        [&next] {
            engine::ModelBuilder c;
            for (int i = 0; i < 6; ++i) {
                const glm::vec3 at(-140.0f + 280.0f * next(), 34.0f + 22.0f * next(), 120.0f + 90.0f * next());
                const float size = 4.0f + 5.0f * next();
                for (int k = 0; k < 4; ++k) {
                    const glm::vec3 puff =
                        at + glm::vec3((static_cast<float>(k) - 1.5f) * size * 0.7f, (k % 2) * size * 0.2f, 0.0f);
                    c.Prism(puff, size * (0.6f + 0.3f * next()), size * 0.35f, size * (0.35f + 0.2f * next()), 8,
                            glm::vec4(0.97f, 0.98f, 1.0f, 1.0f), next());
                }
            }
            return c.Take();
        },
        glow);
    if (clouds) surfaceOnly_.emplace_back(clouds);
}

void IslandView::Light(engine::RenderFrame& frame, bool underground) const {
    frame.ambientColour = underground ? look_.mineAmbient : look_.skyAmbient;
    frame.groundAmbient = underground ? look_.mineGroundAmbient : look_.groundAmbient;
    frame.lightDirection = look_.sunDirection;
    frame.lightColour = look_.sunColour * (underground ? look_.mineSun : 1.0f);
    // The sky shows over the cut-open island from the mine as it does over the grass.
    frame.skyColour = glm::vec4(look_.skyTop, 1.0f);
    frame.skyHorizon = glm::vec4(look_.skyHorizon, 1.0f);
    if (underground) {
        // Inside the rock its own lamps light it.
        frame.shadow.enabled = false;
        frame.lamps = lamps_;
        return;
    }
    frame.lamps.clear();
    // The shadow map follows the miner, or the middle of the view when there is none.
    glm::vec3 centre = frame.camera.EyePosition() + frame.camera.Forward() * 12.0f;
    if (const engine::GameObject* p = player.Get(); p && p->activeInHierarchy()) centre = p->transform().position();
    frame.shadow.enabled = true;
    frame.shadow.centre = centre;
    frame.shadow.radius = 18.0f;
    frame.shadow.strength = 0.6f;
}

void IslandView::DressLifts(const engine::json::Json& recipe,
                            const std::map<std::string, engine::GameObject*>& anchors) {
    const IslandMesh island = IslandMesh::FromRecipe(recipe);
    const float back = island.BackZ();
    int i = 0;
    for (const engine::json::Json& lift : RecipeValues::Array(recipe, "lifts")) {
        const std::string name = RecipeValues::String(lift, "name", "Lift" + std::to_string(i + 1));
        ++i;
        const float x = RecipeValues::Float(lift, "x"), z = RecipeValues::Float(lift, "z");
        float lowest = island.surfaceTop;
        std::vector<float> stops;
        for (const engine::json::Json& stop : RecipeValues::Array(lift, "stops")) {
            stops.push_back(RecipeValues::Float(stop, "y"));
            lowest = std::min(lowest, stops.back());
        }
        const float headY = island.surfaceTop + 3.4f;
        // Rails down the back of the shaft with a cross tie at every stop, and the head frame with its
        // wheel over the shaft on the surface.
        engine::ModelBuilder b;
        for (const float side : {-1.0f, 1.0f}) {
            b.Box({x + side * 0.95f, (lowest + island.RockTop()) * 0.5f, back - 0.12f},
                  {0.12f, island.RockTop() - lowest, 0.12f}, Models::SteelDark);
            b.Beam({x + side * 1.0f, island.surfaceTop, z - 0.9f}, {x + side * 0.3f, headY, z}, 0.16f, Models::Timber);
            b.Beam({x + side * 1.0f, island.surfaceTop, z + 0.9f}, {x + side * 0.3f, headY, z}, 0.16f, Models::Timber);
        }
        for (const float y : stops)
            if (y < island.RockTop()) b.Box({x, y + 2.3f, back - 0.12f}, {1.78f, 0.1f, 0.1f}, Models::SteelDark);
        b.Box({x, headY, z}, {1.0f, 0.14f, 0.3f}, Models::TimberDark);
        b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {x, headY + 0.05f, z - 0.25f}), glm::radians(90.0f),
                           {1, 0, 0}));
        b.Prism({0, -0.05f, 0}, 0.4f, 0.4f, 0.1f, 10, Models::Steel);
        b.Pop();
        if (auto* rs = engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>()
                                                     : nullptr) {
            const engine::MeshId mesh =
                rs->Model("LiftShaft:" + name + ":" + RecipeValues::String(recipe, "name"), [&b] { return b.Take(); });
            if (mesh != engine::Meshes::None)
                Prop(name + "Shaft", glm::vec3(0.0f)).AddComponent<engine::MeshRenderer>().mesh = mesh;
        }
        if (const auto it = anchors.find(name); it != anchors.end() && it->second) {
            if (!it->second->GetComponentInChildren<engine::MeshRenderer>(true))
                Models::Give(*it->second, ModelKind::LiftCabin);
            cables_.push_back({engine::Ref<engine::GameObject>(it->second), {x, headY + 0.05f, z - 0.25f}});
        }
    }
}

void IslandView::DressStairs(const engine::json::Json& recipe) {
    const IslandMesh island = IslandMesh::FromRecipe(recipe);
    const float back = island.BackZ();
    int i = 0;
    for (const engine::json::Json& stairs : RecipeValues::Array(recipe, "stairs")) {
        const std::string name = RecipeValues::String(stairs, "name", "Stairs" + std::to_string(++i));
        const float x = RecipeValues::Float(stairs, "x");
        std::vector<float> landings;
        for (const engine::json::Json& l : RecipeValues::Array(stairs, "landings"))
            landings.push_back(RecipeValues::Float(l, "y"));
        std::sort(landings.begin(), landings.end());
        if (landings.size() < 2) continue;
        // A flight of steps up the back of the shaft from every landing toward the one above, with a
        // hand rail; the shaft's top opens under the entrance.
        engine::ModelBuilder b;
        for (size_t l = 0; l + 1 < landings.size(); ++l) {
            const float y0 = landings[l], y1 = landings[l + 1];
            const int steps = std::max(4, static_cast<int>((y1 - y0) / 0.3f));
            const float rise = (y1 - y0) / static_cast<float>(steps);
            const float x0 = x - 1.3f, run = 2.6f / static_cast<float>(steps);
            for (int s = 0; s < steps; ++s) {
                const float sx = x0 + run * (s + 0.5f);
                const float top = y0 + rise * (s + 1);
                if (top > island.RockTop()) break;  // above the rock the entrance takes over
                b.Box({sx, top - rise * 0.5f - 0.004f, back - 0.55f}, {run * 0.98f, rise - 0.01f, 1.0f},
                      s % 2 ? Models::Timber : Models::Timber * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f));
            }
            // The rail ends with the steps at the rock's top, not as a stick over the cut against the sky.
            const float reach = std::clamp((island.RockTop() - y0) / (y1 - y0), 0.0f, 1.0f);
            b.Beam({x0, y0 + 0.9f, back - 1.1f}, {x0 + 2.6f * reach, y0 + (y1 - y0) * reach + 0.9f, back - 1.1f}, 0.07f,
                   Models::TimberDark);
            for (int p = 0; p <= 2; ++p) {
                const float px = x0 + 1.3f * p;
                if (px > x0 + 2.6f * reach + 0.01f) break;
                const float py = y0 + (y1 - y0) * (px - x0) / 2.6f;
                b.Box({px, py + 0.45f, back - 1.1f}, {0.07f, 0.9f, 0.07f}, Models::TimberDark);
            }
        }
        if (auto* rs = engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>()
                                                     : nullptr) {
            const engine::MeshId mesh =
                rs->Model("Stairs:" + name + ":" + RecipeValues::String(recipe, "name"), [&b] { return b.Take(); });
            if (mesh != engine::Meshes::None)
                Prop(name + "Steps", glm::vec3(0.0f)).AddComponent<engine::MeshRenderer>().mesh = mesh;
        }
    }
}

void IslandView::OnEnable() {
    engine::Ref<IslandView> self(this);
    providerId_ =
        engine::Runtime::Current().Module<engine::RenderSystem>().AddFrameProvider([self](engine::RenderFrame& frame) {
            if (self) self->AppendTo(frame);
        });
    framesToRescan_ = 0;
}

// At shutdown the runtime or its render system may already be gone, and then there is nothing to
// unregister from.
void IslandView::OnDisable() {
    if (!engine::Runtime::HasCurrent()) return;
    if (auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>()) rs->RemoveFrameProvider(providerId_);
    providerId_ = 0;
}

// Static, so the digging code needs no view at hand; without a runtime or render system a hit
// simply shows no dust.
void IslandView::OnGroundHit(const glm::vec3& position) {
    if (!engine::Runtime::HasCurrent()) return;
    auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    if (!rs) return;
    engine::BurstSettings dust;
    dust.count = 10;
    dust.colour = {0.55f, 0.42f, 0.3f, 1.0f};
    dust.speed = 2.2f;
    dust.size = 0.1f;
    dust.lifetime = 0.45f;
    rs->Burst(position, dust);
    // A short kick of the view sells the strike.
    if (engine::CameraView* eye = rs->MainCameraView()) eye->Shake(0.045f, 0.12f);
}

// Rebuilds the cache from all loaded scenes, not just this object's. Walking every object is too
// much work for each frame, hence the countdown in AppendTo. A look without a ShardOfGround is
// kept and drawn as plain ground.
void IslandView::Rescan() {
    shards_.clear();
    size_t objects = 0;
    for (engine::Scene* scene : engine::Runtime::Current().scenes().LoadedScenes())
        for (engine::GameObject* go : scene->AllObjects()) {
            ++objects;
            auto* look = go->GetComponent<ShardRenderer>();
            if (!look) continue;
            ShardLook entry;
            entry.look = engine::Ref<ShardRenderer>(look);
            if (auto* shard = go->GetComponent<ShardOfGround>()) entry.shard = engine::Ref<ShardOfGround>(shard);
            // Each shard a shade of its own, fixed by its place in the scene so a frame repeats.
            const std::uint32_t h = static_cast<std::uint32_t>(shards_.size()) * 2654435761u;
            // The multiplication wraps on purpose and spreads neighbouring indices apart. One byte
            // of it gives a shade from 0.9 to 1.06: entry 0 gets 0.9, entry 1 has byte 55 and gets
            // about 0.93.
            entry.shade = 0.9f + 0.16f * static_cast<float>((h >> 16) & 0xff) / 255.0f;
            // The scale at the moment of this scan. AppendShards divides the later scale by it, so
            // a falling piece at half this size starts from an opacity of 0.5.
            entry.edge = go->transform().localScale().x;
            shards_.push_back(entry);
        }
    lastObjectCount_ = objects;
}

void IslandView::AppendShards(engine::RenderFrame& frame) {
    if (gemMesh_ == 0) gemMesh_ = Models::MeshFor(ModelKind::Gem);
    // Every shard is a unit cube scaled by its object; colours ride per instance, so standing ground
    // and gems in their stone are one draw call, the cut gems another, the debris a third.
    engine::InstanceBatch ground, gems, debris;
    ground.mesh = debris.mesh = engine::Meshes::Cube;
    gems.mesh = gemMesh_;
    ground.transforms.reserve(shards_.size());
    ground.colours.reserve(shards_.size());
    const float spin = static_cast<float>(engine::Time::time()) * 4.0f;
    const engine::GameObject* minerObject = player.Get();
    const bool minerKnown = minerObject && minerObject->activeInHierarchy();
    const glm::vec3 minerAt = minerKnown ? minerObject->transform().position() : glm::vec3(0.0f);
    const DebrisView view{frame.camera.EyePosition(), frame.camera.Forward(), frame.camera.Right(), frame.camera.Up()};
    for (const ShardLook& entry : shards_) {
        const ShardRenderer* look = entry.look.Get();
        if (!look || !look->visible) continue;
        const engine::GameObject& go = look->gameObject();
        if (!go.activeInHierarchy()) continue;
        const glm::mat4 m = go.transform().localToWorldMatrix();
        const ShardOfGround* shard = entry.shard.Get();
        const bool gem = shard && shard->IndexGem >= 0;
        glm::vec4 colour = look->color;
        if (shard && shard->IsFalling()) {
            // Debris is drawn as small solid chips of its shard, shrinking away as the shard does.
            // Pieces thrown out of the tunnel toward the eye are gone by the time they leave it, so
            // they never hang in front of the rock.
            float size = kDebrisSize;
            if (mineFaceZ_ < mineFrontZ_)
                size *= std::clamp((m[3].z - mineFaceZ_) / (mineFrontZ_ - mineFaceZ_), 0.0f, 1.0f);
            // A chip between the eye and the miner's body shrinks out of the way, so he never
            // disappears in his own dust.
            if (minerKnown) size *= ClearOfMiner(view, glm::vec3(m[3]), glm::length(glm::vec3(m[0])) * size, minerAt);
            if (size <= 0.02f) continue;
            debris.transforms.push_back(glm::scale(m, glm::vec3(size)));
            debris.colours.push_back(glm::vec4(glm::vec3(colour) * entry.shade, 1.0f));
            continue;
        }
        const glm::vec3 centre(m[3]);
        const float edge = glm::length(glm::vec3(m[0]));
        if (gem && (!shard || !shard->IsFlying())) {
            // A gem sits in a dark stone of its own colour, its cut face standing out toward the eye.
            ground.transforms.push_back(m);
            ground.colours.push_back(glm::vec4(glm::mix(glm::vec3(Models::RockDark), glm::vec3(colour), 0.35f), 1.0f));
            glm::mat4 g = glm::translate(glm::mat4(1.0f), centre - glm::vec3(0.0f, 0.0f, edge * 0.5f));
            g = glm::rotate(g, glm::radians(90.0f), glm::vec3(1, 0, 0));
            gems.transforms.push_back(glm::scale(g, glm::vec3(edge * 0.85f)));
            gems.colours.push_back(glm::vec4(glm::vec3(colour) * 1.15f, 1.0f));
            continue;
        }
        if (gem) {
            glm::mat4 g = glm::rotate(glm::translate(glm::mat4(1.0f), centre), spin, glm::vec3(0, 1, 0));
            gems.transforms.push_back(glm::scale(g, glm::vec3(std::max(edge, 0.05f) * 1.2f)));
            gems.colours.push_back(glm::vec4(glm::vec3(colour) * 1.15f, 1.0f));
            continue;
        }
        ground.transforms.push_back(m);
        ground.colours.push_back(glm::vec4(glm::vec3(colour) * entry.shade, 1.0f));
    }
    if (!ground.transforms.empty()) frame.batches.push_back(std::move(ground));
    if (!gems.transforms.empty() && gems.mesh != engine::Meshes::None) frame.batches.push_back(std::move(gems));
    if (!debris.transforms.empty()) frame.batches.push_back(std::move(debris));
}

void IslandView::AppendTo(engine::RenderFrame& frame) {
    if (--framesToRescan_ <= 0) {
        Rescan();
        framesToRescan_ = rescanFrames;
    }
    const bool underground = GameController::GetGameType() == GameType::Mine;
    Light(frame, underground);
    Show(surfaceOnly_, surfaceShown_, !underground);
    // From above the grass nothing of the mine can be seen: its rock and shards are left out.
    const bool mineInView = underground || frame.camera.EyePosition().y < surfaceTop_ + 0.5f;
    if (engine::MeshRenderer* mine = mineGround_.Get(); mine && mine->enabled() != mineInView)
        mine->SetEnabled(mineInView);
    // Seen from the mine, below the grass, the island is cut open along the mine's face: the grass
    // plate in front of the cut is left out, so the soil and the sky over it show.
    const bool cutOpen = underground && frame.camera.EyePosition().y < surfaceTop_;
    if (engine::MeshRenderer* grass = surfaceGround_.Get(); grass && grass->enabled() == cutOpen)
        grass->SetEnabled(!cutOpen);
    Show(overTheCut_, overTheCutShown_, !cutOpen);
    // While drawn, the grass and its earth hide what lies under them from an eye over the island
    // and from the sun: the mine's props are left out of those frames and the shadow map.
    if (!cutOpen && engine::Runtime::HasCurrent())
        if (auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>())
            rs->occluders.push_back({groundLow_, groundHigh_});
    if (mineInView) AppendShards(frame);
    for (const Cable& cable : cables_)
        if (const engine::GameObject* cabin = cable.cabin.Get())
            frame.lines.push_back({cabin->transform().position() + glm::vec3(0, 2.6f, 0), cable.head,
                                   glm::vec4(0.15f, 0.15f, 0.17f, 1.0f), 0.05f});
    AppendMiner(frame, underground);
}

// Prefers the state and time of the miner's own animator. The fallback compares positions between
// calls, so it must run once per frame: a second call in the same frame would see no movement and
// answer with the idle pose.
engine::StickFigurePose IslandView::CurrentPose() {
    engine::GameObject* p = player.Get();
    if (MinerAnimator* miner = p ? p->GetComponent<MinerAnimator>() : nullptr)
        return engine::StickFigurePose::Evaluate(MinerAnimator::PoseKindOf(miner->animator.CurrentState()),
                                                 miner->animator.NormalizedTime());
    // Without the animator: run while the miner moves, stand otherwise.
    const float dt = engine::Time::deltaTime();
    const glm::vec3 pos = p ? p->transform().position() : glm::vec3(0.0f);
    // Speed, not distance, decides: 0.08 in 0.016 seconds is 5 per second and counts as running.
    // The first call has no earlier position and a paused clock has no dt, so both count as
    // standing.
    const bool moving = havePlayerPosition_ && dt > 0.0f && glm::length(pos - lastPlayerPosition_) / dt > 0.2f;
    lastPlayerPosition_ = pos;
    havePlayerPosition_ = true;
    if (moving) {
        // Grows by 1 for every 0.7 seconds of running, whereas idleTime_ counts plain seconds.
        // Each clock rests while the other runs.
        runTime_ += dt / 0.7f;
        return engine::StickFigurePose::Evaluate(engine::StickPoseKind::Run, runTime_);
    }
    idleTime_ += dt;
    return engine::StickFigurePose::Evaluate(engine::StickPoseKind::Idle, idleTime_);
}

void IslandView::AppendMiner(engine::RenderFrame& frame, bool underground) {
    engine::GameObject* p = player.Get();
    if (!p || !p->activeInHierarchy()) return;
    const engine::StickFigurePose pose = CurrentPose();
    const engine::Transform& t = p->transform();
    // The figure's feet are at the object's origin; the capsule of the body stands centred on it.
    const glm::mat4 m = t.localToWorldMatrix();
    auto world = [&](engine::StickJoint j) { return glm::vec3(m * glm::vec4(pose[j], 1.0f)); };
    // Underground a warm rim of lamplight runs round his limbs (a wider ribbon just behind each),
    // so the dark figure reads against the dark rock.
    const glm::vec3 behind = frame.camera.Forward() * 0.06f;
    for (const auto& [a, b] : engine::StickFigurePose::Bones()) {
        const bool handle = a == engine::StickJoint::PickGrip || b == engine::StickJoint::PickGrip ||
                            a == engine::StickJoint::PickTip || b == engine::StickJoint::PickTip;
        if (underground)
            frame.lines.push_back(
                {world(a) + behind, world(b) + behind, glm::vec4(look_.lampColour * 0.85f, 1.0f), limbWidth * 1.7f});
        frame.lines.push_back({world(a), world(b), handle ? pickHandleColour : minerColour, limbWidth});
    }
    const float scale = std::cbrt(std::abs(glm::determinant(glm::mat3(m))));
    engine::InstanceBatch head;
    head.mesh = engine::Meshes::Sphere;
    head.material.colour = minerColour;
    head.material.rim = underground ? 0.8f : 0.25f;
    head.transforms.push_back(glm::scale(glm::translate(glm::mat4(1.0f), world(engine::StickJoint::Head)),
                                         glm::vec3(engine::StickFigurePose::kHeadRadius * 2.0f * scale)));
    frame.batches.push_back(std::move(head));
    // A soft shadow at his feet grounds him on any floor.
    const glm::vec3 feet(m[3]);
    engine::InstanceBatch shadow;
    shadow.mesh = engine::Meshes::Cylinder;
    shadow.material.colour = glm::vec4(0.0f, 0.0f, 0.0f, 0.32f);
    shadow.material.unlit = true;
    shadow.transforms.push_back(glm::scale(glm::translate(glm::mat4(1.0f), feet + glm::vec3(0, 0.02f, 0)),
                                           glm::vec3(0.9f * scale, 0.004f, 0.7f * scale)));
    frame.batches.push_back(std::move(shadow));
    // The pick's head: a small bar across the end of the handle.
    const glm::vec3 tip = world(engine::StickJoint::PickTip);
    const glm::vec3 grip = world(engine::StickJoint::PickGrip);
    glm::vec3 along = tip - grip;
    if (glm::length(along) > 1e-4f) {
        along = glm::normalize(along);
        const glm::vec3 side = glm::normalize(glm::cross(along, t.forward()) + glm::vec3(1e-5f));
        frame.lines.push_back({tip - side * 0.22f * scale, tip + side * 0.22f * scale, pickHeadColour, 0.1f * scale});
    }
}

}  // namespace game
