#include "game/presentation/Models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/ModelBuilder.h"
#include "engine/scene_render/RenderSystem.h"

namespace game {

namespace {

using engine::ModelBuilder;
using glm::vec3;
using glm::vec4;

constexpr vec4 kWhite{1.0f};
constexpr vec4 kRed{0.86f, 0.26f, 0.22f, 1.0f};
constexpr vec4 kCream{0.98f, 0.95f, 0.86f, 1.0f};
constexpr vec4 kSkin{0.96f, 0.78f, 0.6f, 1.0f};

// A seller standing behind a counter: body, head and a cap in the stand's colour.
void Seller(ModelBuilder& b, const vec3& feet, const vec4& shirt) {
    b.Prism(feet, 0.22f, 0.18f, 1.0f, 6, shirt);
    b.Prism(feet + vec3(0, 1.0f, 0), 0.2f, 0.2f, 0.36f, 6, kSkin, 0.3f);
    b.Prism(feet + vec3(0, 1.36f, 0), 0.24f, 0.0f, 0.22f, 6, shirt);
}

// A market stand: counter, posts, a striped awning, a sign board and the seller behind it.
void Stand(ModelBuilder& b, const vec4& colour, const vec4& goods) {
    b.Box({0, 0.45f, -0.6f}, {2.4f, 0.9f, 0.7f}, Models::Timber);
    b.Box({0, 0.93f, -0.6f}, {2.5f, 0.06f, 0.8f}, Models::TimberDark);
    for (const float x : {-1.15f, 1.15f})
        for (const float z : {-0.9f, 0.9f}) b.Box({x, 1.2f, z}, {0.12f, 2.4f, 0.12f}, Models::TimberDark);
    for (int i = 0; i < 6; ++i) {
        const float x = -1.25f + 0.4166f * (i + 0.5f);
        b.Box({x, 2.5f, -0.13f}, {0.4166f, 0.06f, 2.3f}, i % 2 ? kCream : colour);
    }
    b.Box({0, 2.95f, 0.95f}, {1.8f, 0.55f, 0.08f}, colour);
    b.Box({0, 2.95f, 0.9f}, {1.5f, 0.35f, 0.04f}, kCream);
    // Goods on the counter.
    for (int i = 0; i < 3; ++i) b.Gem({-0.7f + 0.7f * i, 1.12f, -0.6f}, 0.16f, 0.3f, 5, goods);
    Seller(b, {0, 0, 0.35f}, colour);
}

void BuildMineEntrance(ModelBuilder& b) {
    // Two posts and a lintel round a dark mouth, under a small pitched roof.
    b.Box({-1.05f, 1.1f, 0}, {0.24f, 2.2f, 0.24f}, Models::Timber);
    b.Box({1.05f, 1.1f, 0}, {0.24f, 2.2f, 0.24f}, Models::Timber);
    b.Box({0, 2.3f, 0}, {2.6f, 0.24f, 0.3f}, Models::TimberDark);
    b.Box({0, 0.04f, 0.6f}, {2.0f, 0.08f, 1.2f}, Models::RockDark);
    b.Box({-1.05f, 1.1f, 1.2f}, {0.2f, 2.2f, 0.2f}, Models::TimberDark);
    b.Box({1.05f, 1.1f, 1.2f}, {0.2f, 2.2f, 0.2f}, Models::TimberDark);
    b.Box({0, 1.08f, 1.3f}, {1.9f, 2.16f, 0.04f}, Models::Oil);
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {-0.75f, 2.75f, 0.6f}), glm::radians(35.0f), {0, 0, 1}));
    b.Box({0, 0, 0}, {1.9f, 0.1f, 1.9f}, kRed);
    b.Pop();
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {0.75f, 2.75f, 0.6f}), glm::radians(-35.0f), {0, 0, 1}));
    b.Box({0, 0, 0.02f}, {1.9f, 0.1f, 1.96f}, kRed * vec4(0.85f, 0.85f, 0.85f, 1));
    b.Pop();
}

void BuildOilPump(ModelBuilder& b) {
    b.Box({0, 0.06f, 0}, {1.6f, 0.12f, 0.9f}, Models::SteelDark);
    // The A-frame, the walking beam and its horse head, the crank and the well head.
    b.Beam({-0.3f, 0.12f, -0.3f}, {0, 1.3f, 0}, 0.1f, Models::Steel);
    b.Beam({0.3f, 0.12f, -0.3f}, {0, 1.3f, 0}, 0.1f, Models::Steel);
    b.Beam({0, 0.12f, 0.35f}, {0, 1.3f, 0}, 0.1f, Models::Steel);
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 1.35f, 0}), glm::radians(-8.0f), {0, 0, 1}));
    b.Box({0, 0, 0}, {1.6f, 0.16f, 0.16f}, kRed);
    b.Box({-0.85f, -0.12f, 0}, {0.2f, 0.5f, 0.22f}, kRed * vec4(0.8f, 0.8f, 0.8f, 1));
    b.Pop();
    b.Box({0.62f, 0.45f, 0}, {0.34f, 0.66f, 0.34f}, Models::SteelDark);
    b.Prism({-0.8f, 0.3f, 0}, 0.12f, 0.12f, 0.72f, 6, Models::Steel);
    b.Prism({-0.8f, 0.12f, 0}, 0.22f, 0.2f, 0.18f, 8, Models::Oil);
}

void BuildUpgradeStand(ModelBuilder& b, const vec4& colour) {
    b.Prism({0, 0, 0}, 0.8f, 0.7f, 0.3f, 8, Models::Steel);
    b.Prism({0, 0.3f, 0}, 0.45f, 0.4f, 0.8f, 8, colour);
    b.Box({0, 1.85f, 0.1f}, {1.4f, 1.1f, 0.1f}, Models::TimberDark);
    b.Box({0, 1.85f, 0.04f}, {1.2f, 0.9f, 0.04f}, kCream);
    b.Box({0, 0.7f, 0.12f}, {0.1f, 1.2f, 0.1f}, Models::TimberDark);
    // An upward arrow on the board.
    b.Quad({-0.12f, 1.55f, -0.02f}, {0.12f, 1.55f, -0.02f}, {0.12f, 1.9f, -0.02f}, {-0.12f, 1.9f, -0.02f}, {0, 0, -1},
           colour);
    b.Quad({-0.35f, 1.9f, -0.02f}, {0.35f, 1.9f, -0.02f}, {0.0f, 2.2f, -0.02f}, {0.0f, 2.2f, -0.02f}, {0, 0, -1},
           colour);
    b.Gem({0, 1.35f, 0}, 0.25f, 0.5f, 6, Models::Gold);
}

void BuildIdleIncome(ModelBuilder& b) {
    b.Box({0, 0.9f, 0}, {2.6f, 1.8f, 2.2f}, kCream);
    b.Box({0, 1.85f, 0}, {2.9f, 0.14f, 2.5f}, Models::SteelDark);
    b.Box({0, 0.7f, -1.12f}, {0.9f, 1.4f, 0.06f}, Models::TimberDark);
    b.Prism({0.8f, 1.92f, 0.4f}, 0.22f, 0.18f, 1.1f, 8, Models::Steel);
    b.Box({-0.75f, 1.2f, -1.12f}, {0.6f, 0.5f, 0.05f}, Models::Shallows);
}

void BuildBalloonTank(ModelBuilder& b) {
    for (const float x : {-0.7f, 0.7f})
        for (const float z : {-0.7f, 0.7f}) b.Beam({x, 0, z}, {x * 0.6f, 1.2f, z * 0.6f}, 0.1f, Models::SteelDark);
    // A round tank: two domes of flat bands, a belt round its middle, a valve on top.
    b.Prism({0, 1.0f, 0}, 0.45f, 0.95f, 0.45f, 10, Models::Steel);
    b.Prism({0, 1.45f, 0}, 0.95f, 0.95f, 0.5f, 10, Models::Steel);
    b.Prism({0, 1.95f, 0}, 0.95f, 0.45f, 0.45f, 10, Models::Steel);
    b.Prism({0, 1.6f, 0}, 0.98f, 0.98f, 0.2f, 10, kRed);
    b.Prism({0, 2.4f, 0}, 0.15f, 0.15f, 0.25f, 6, Models::SteelDark);
}

void BuildLiftCabin(ModelBuilder& b) {
    b.Box({0, 0.06f, 0}, {1.7f, 0.12f, 1.5f}, Models::SteelDark);
    b.Box({0, 2.34f, 0}, {1.7f, 0.12f, 1.5f}, Models::SteelDark);
    for (const float x : {-0.8f, 0.8f})
        for (const float z : {-0.7f, 0.7f}) b.Box({x, 1.2f, z}, {0.08f, 2.16f, 0.08f}, Models::Gold);
    for (const float x : {-0.8f, 0.8f}) b.Box({x, 1.0f, 0}, {0.05f, 0.06f, 1.35f}, Models::Gold);
    b.Box({0, 1.0f, 0.7f}, {1.55f, 0.06f, 0.05f}, Models::Gold);
    b.Box({0, 2.5f, 0}, {0.3f, 0.2f, 0.3f}, Models::Steel);
}

void BuildDock(ModelBuilder& b) {
    // Planks along +x out over the water, on posts down into it.
    for (int i = 0; i < 10; ++i)
        b.Box({0.6f * i, 0.05f, 0}, {0.54f, 0.1f, 2.0f},
              i % 2 ? Models::Timber : Models::Timber * vec4(0.9f, 0.9f, 0.9f, 1));
    for (int i = 0; i < 10; i += 3)
        for (const float z : {-1.0f, 1.0f}) b.Box({0.6f * i, -0.6f, z}, {0.18f, 1.3f, 0.18f}, Models::TimberDark);
}

void BuildBoat(ModelBuilder& b) {
    b.Push(glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.45f}));
    b.Prism({0, -0.4f, 0}, 1.3f, 2.0f, 0.8f, 8, Models::TimberDark, 0.0f);
    b.Pop();
    b.Box({0, 0.41f, 0}, {3.0f, 0.04f, 1.1f}, Models::Timber);
    b.Box({0, 1.7f, 0}, {0.12f, 2.6f, 0.12f}, Models::TimberDark);
    b.Quad({0.1f, 0.8f, 0}, {1.4f, 0.8f, 0}, {0.1f, 2.9f, 0}, {0.1f, 2.9f, 0}, {0, 0, -1}, kCream);
    b.Quad({0.1f, 0.8f, 0}, {1.4f, 0.8f, 0}, {0.1f, 2.9f, 0}, {0.1f, 2.9f, 0}, {0, 0, 1}, kCream);
}

void BuildChest(ModelBuilder& b) {
    b.Box({0, 0.3f, 0}, {0.9f, 0.6f, 0.6f}, Models::Timber);
    b.Push(glm::translate(glm::mat4(1.0f), {0, 0.6f, 0}));
    b.Box({0, 0.12f, 0}, {0.94f, 0.24f, 0.64f}, Models::TimberDark);
    b.Pop();
    for (const float x : {-0.3f, 0.3f}) b.Box({x, 0.42f, 0}, {0.08f, 0.86f, 0.66f}, Models::Gold);
    b.Box({0, 0.55f, -0.33f}, {0.16f, 0.2f, 0.04f}, Models::Gold);
}

void BuildTrolley(ModelBuilder& b) {
    b.Box({0, 0.65f, 0}, {1.2f, 0.6f, 0.8f}, Models::SteelDark);
    b.Box({0, 0.96f, 0}, {1.26f, 0.06f, 0.86f}, Models::Steel);
    b.Box({0, 0.9f, 0}, {1.0f, 0.12f, 0.6f}, Models::Oil);
    for (const float x : {-0.4f, 0.4f})
        for (const float z : {-0.42f, 0.42f}) {
            b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.2f, z}), glm::radians(90.0f), {1, 0, 0}));
            b.Prism({0, -0.05f, 0}, 0.2f, 0.2f, 0.1f, 8, Models::Oil);
            b.Pop();
        }
}

void BuildTree(ModelBuilder& b) {
    b.Prism({0, 0, 0}, 0.18f, 0.14f, 1.0f, 6, Models::TimberDark);
    b.Prism({0, 0.8f, 0}, 1.0f, 0.0f, 1.4f, 7, Models::GrassDark);
    b.Prism({0, 1.6f, 0}, 0.75f, 0.0f, 1.2f, 7, Models::GrassDark * vec4(1.1f, 1.1f, 1.1f, 1));
}

void BuildRock(ModelBuilder& b) { b.Prism({0, 0, 0}, 0.7f, 0.3f, 0.5f, 5, vec4(0.62f, 0.6f, 0.58f, 1), 0.4f); }

}  // namespace

const char* Models::Name(ModelKind kind) {
    switch (kind) {
        case ModelKind::MineEntrance: return "MineEntrance";
        case ModelKind::OilPump: return "OilPump";
        case ModelKind::OilShop: return "OilShop";
        case ModelKind::GemShop: return "GemShop";
        case ModelKind::ToolShop: return "ToolShop";
        case ModelKind::UpgradeStand: return "UpgradeStand";
        case ModelKind::PumpStand: return "PumpStand";
        case ModelKind::IdleIncome: return "IdleIncome";
        case ModelKind::BalloonTank: return "BalloonTank";
        case ModelKind::LiftCabin: return "LiftCabin";
        case ModelKind::Dock: return "Dock";
        case ModelKind::Boat: return "Boat";
        case ModelKind::Chest: return "Chest";
        case ModelKind::Trolley: return "Trolley";
        case ModelKind::Tree: return "Tree";
        case ModelKind::Rock: return "Rock";
        case ModelKind::Gem: return "Gem";
    }
    return "Model";
}

engine::MeshData Models::Build(ModelKind kind) {
    ModelBuilder b;
    b.skipGroundFaces = true;
    switch (kind) {
        case ModelKind::MineEntrance: BuildMineEntrance(b); break;
        case ModelKind::OilPump: BuildOilPump(b); break;
        case ModelKind::OilShop: Stand(b, vec4(0.95f, 0.55f, 0.15f, 1), Oil); break;
        case ModelKind::GemShop: Stand(b, vec4(0.2f, 0.62f, 0.9f, 1), vec4(0.4f, 0.9f, 1.0f, 1)); break;
        case ModelKind::ToolShop: Stand(b, vec4(0.55f, 0.35f, 0.8f, 1), Steel); break;
        case ModelKind::UpgradeStand: BuildUpgradeStand(b, vec4(0.3f, 0.75f, 0.35f, 1)); break;
        case ModelKind::PumpStand: BuildUpgradeStand(b, vec4(0.95f, 0.55f, 0.15f, 1)); break;
        case ModelKind::IdleIncome: BuildIdleIncome(b); break;
        case ModelKind::BalloonTank: BuildBalloonTank(b); break;
        case ModelKind::LiftCabin: BuildLiftCabin(b); break;
        case ModelKind::Dock: BuildDock(b); break;
        case ModelKind::Boat: BuildBoat(b); break;
        case ModelKind::Chest: BuildChest(b); break;
        case ModelKind::Trolley: BuildTrolley(b); break;
        case ModelKind::Tree: BuildTree(b); break;
        case ModelKind::Rock: BuildRock(b); break;
        case ModelKind::Gem: b.Gem({0, 0, 0}, 0.5f, 0.8f, 6, kWhite); break;
    }
    return b.Take();
}

engine::MeshId Models::MeshFor(ModelKind kind) {
    if (!engine::Runtime::HasCurrent()) return engine::Meshes::None;
    auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    if (!rs) return engine::Meshes::None;
    return rs->Model(Name(kind), [kind] { return Build(kind); });
}

engine::MeshRenderer* Models::Give(engine::GameObject& go, ModelKind kind, const glm::mat4& localFrame) {
    const engine::MeshId mesh = MeshFor(kind);
    if (mesh == engine::Meshes::None) return nullptr;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.localOffset = localFrame;
    return &r;
}

}  // namespace game
