#include "game/presentation/Models.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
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
constexpr vec4 kTankOrange{0.95f, 0.55f, 0.15f, 1.0f};
constexpr vec4 kHazard{0.98f, 0.8f, 0.15f, 1.0f};
constexpr vec4 kConcrete{0.62f, 0.63f, 0.66f, 1.0f};
constexpr vec4 kToolPurple{0.55f, 0.35f, 0.8f, 1.0f};
constexpr vec4 kHemp{0.74f, 0.62f, 0.42f, 1.0f};

// A frame turning the y axis onto `dir` at `at`: for cones and prisms lying along a direction.
glm::mat4 AlongFrame(const vec3& at, const vec3& dir) {
    const vec3 y = glm::normalize(dir);
    const vec3 helper = std::abs(y.y) < 0.95f ? vec3(0, 1, 0) : vec3(1, 0, 0);
    const vec3 x = glm::normalize(glm::cross(y, helper));
    const vec3 z = glm::cross(x, y);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0.0f);
    m[1] = glm::vec4(y, 0.0f);
    m[2] = glm::vec4(z, 0.0f);
    m[3] = glm::vec4(at, 1.0f);
    return m;
}

// A pick lying or hanging in the plane of its handle: the handle from `grip` along `dir`, the
// curved head across its end (two blades meeting at the eye), all `scale` of a full-size pick.
void Pick(ModelBuilder& b, const vec3& grip, const vec3& dir, const vec3& across, float scale) {
    const vec3 d = glm::normalize(dir), a = glm::normalize(across);
    const vec3 eye = grip + d * 0.8f * scale;
    b.Beam(grip, eye + d * 0.04f * scale, 0.055f * scale, Models::Timber);
    b.Beam(eye, eye + (a * 0.36f - d * 0.08f) * scale, 0.07f * scale, Models::Steel);
    b.Beam(eye, eye + (-a * 0.36f - d * 0.08f) * scale, 0.07f * scale, Models::Steel);
    b.Box(eye, glm::vec3(0.11f * scale), Models::SteelDark);
}

// The stall's floor: four planks across, every other one a shade darker.
void PlankFloor(ModelBuilder& b) {
    for (int i = 0; i < 4; ++i)
        b.Box({0, 0.1f, -1.1f + 0.55f * (i + 0.5f)}, {3.2f, 0.2f, 0.55f},
              i % 2 ? Models::Timber : Models::Timber * vec4(0.9f, 0.9f, 0.9f, 1));
}

// A round gauge facing -z with its back on `at`: a dark rim, a white dial and a red needle turned
// `needle` degrees from straight up.
void Gauge(ModelBuilder& b, const vec3& at, float radius, float needle) {
    b.Push(AlongFrame(at, {0, 0, -1}));
    b.Prism({0, 0, 0}, radius, radius, radius * 0.3f, 10, Models::SteelDark);
    b.Prism({0, radius * 0.3f, 0}, radius * 0.76f, radius * 0.76f, radius * 0.12f, 10, kWhite);
    b.Pop();
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), at + vec3(0, 0, -radius * 0.47f)), glm::radians(needle),
                       {0, 0, 1}));
    b.Box({0, radius * 0.32f, 0}, {radius * 0.15f, radius * 0.64f, radius * 0.06f}, kRed);
    b.Pop();
}

// An oil canister standing on `base`: a round tank with dark bands, a cap and a carrying bar.
void Canister(ModelBuilder& b, const vec3& base, float radius, float height, const vec4& colour) {
    b.Prism(base, radius * 0.8f, radius, height * 0.08f, 10, colour);
    b.Prism(base + vec3(0, height * 0.08f, 0), radius, radius, height * 0.76f, 10, colour);
    b.Prism(base + vec3(0, height * 0.84f, 0), radius, radius * 0.7f, height * 0.1f, 10, colour);
    for (const float at : {0.28f, 0.62f})
        b.Prism(base + vec3(0, height * at, 0), radius * 1.05f, radius * 1.05f, height * 0.06f, 10, Models::SteelDark,
                0.31f);
    b.Prism(base + vec3(0, height * 0.94f, 0), radius * 0.28f, radius * 0.28f, height * 0.1f, 6, Models::SteelDark);
    b.Beam(base + vec3(-radius * 0.6f, height * 0.96f, 0), base + vec3(radius * 0.6f, height * 0.96f, 0),
           radius * 0.14f, Models::SteelDark);
}

// The smith's stall: plank floor, a workbench with a pick and a canister on it, an anvil on its
// stump in front, and a pegboard of hung tools under a striped awning at the back.
void ToolShopModel(ModelBuilder& b) {
    PlankFloor(b);
    // The bench: top, four legs, a shelf with a spare canister.
    b.Box({0, 0.9f, -0.3f}, {2.4f, 0.12f, 0.8f}, Models::Timber);
    for (const float x : {-1.08f, 1.08f})
        for (const float z : {-0.6f, 0.0f}) b.Box({x, 0.52f, z}, {0.12f, 0.64f, 0.12f}, Models::TimberDark);
    b.Box({0, 0.45f, -0.3f}, {2.1f, 0.06f, 0.62f}, Models::TimberDark);
    Canister(b, {-0.7f, 0.48f, -0.3f}, 0.16f, 0.36f, kTankOrange * vec4(0.85f, 0.85f, 0.85f, 1));
    Pick(b, {-0.75f, 1.0f, -0.45f}, {1.0f, 0.0f, 0.25f}, {-0.25f, 0.0f, 1.0f}, 1.0f);
    Canister(b, {0.8f, 0.96f, -0.32f}, 0.2f, 0.5f, kTankOrange);
    // The anvil on its stump, its horn toward the road's left.
    b.Prism({-1.2f, 0.2f, -0.95f}, 0.24f, 0.22f, 0.42f, 7, Models::TimberDark);
    b.Box({-1.2f, 0.66f, -0.95f}, {0.3f, 0.08f, 0.24f}, Models::SteelDark);
    b.Box({-1.2f, 0.76f, -0.95f}, {0.16f, 0.12f, 0.14f}, Models::SteelDark);
    b.Box({-1.2f, 0.88f, -0.95f}, {0.44f, 0.12f, 0.22f}, Models::SteelDark * vec4(1.25f, 1.25f, 1.25f, 1));
    b.Push(AlongFrame({-1.42f, 0.88f, -0.95f}, {-1, 0, 0}));
    b.Prism({0, 0, 0}, 0.07f, 0.0f, 0.26f, 6, Models::SteelDark * vec4(1.25f, 1.25f, 1.25f, 1));
    b.Pop();
    b.Box({-0.97f, 0.88f, -0.95f}, {0.04f, 0.1f, 0.18f}, Models::SteelDark);
    // The pegboard on two posts, and what hangs on it, a little in front of its face.
    for (const float x : {-1.15f, 1.15f}) b.Box({x, 1.5f, 0.72f}, {0.12f, 2.6f, 0.12f}, Models::TimberDark);
    b.Box({0, 1.85f, 0.7f}, {2.2f, 1.1f, 0.06f}, Models::Timber * vec4(0.85f, 0.85f, 0.85f, 1));
    const float face = 0.66f;
    // A hammer, a wrench, a saw and a spare pick.
    b.Beam({-0.8f, 1.45f, face - 0.03f}, {-0.8f, 2.05f, face - 0.03f}, 0.05f, Models::Timber);
    b.Box({-0.8f, 2.1f, face - 0.05f}, {0.3f, 0.1f, 0.08f}, Models::SteelDark);
    b.Beam({-0.35f, 1.5f, face - 0.025f}, {-0.35f, 2.0f, face - 0.025f}, 0.05f, Models::Steel);
    b.Box({-0.35f, 2.05f, face - 0.03f}, {0.16f, 0.1f, 0.04f}, Models::Steel);
    b.Box({-0.35f, 1.46f, face - 0.03f}, {0.12f, 0.08f, 0.04f}, Models::Steel);
    b.Box({0.15f, 1.8f, face - 0.015f}, {0.5f, 0.16f, 0.02f}, Models::Steel);
    b.Box({-0.16f, 1.82f, face - 0.035f}, {0.14f, 0.14f, 0.05f}, kRed);
    Pick(b, {0.75f, 1.42f, face - 0.04f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.75f);
    for (const float x : {-0.8f, -0.35f, 0.15f, 0.75f})
        b.Box({x, 2.27f, face - 0.02f}, {0.04f, 0.04f, 0.06f}, Models::SteelDark);
    // The awning over the board, in the shop's purple and cream.
    for (int i = 0; i < 6; ++i) {
        const float x = -1.3f + (2.6f / 6.0f) * (i + 0.5f);
        b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {x, 2.65f, 0.45f}), glm::radians(-20.0f), {1, 0, 0}));
        b.Box({0, 0, 0}, {2.6f / 6.0f, 0.06f, 0.8f}, i % 2 ? kCream : kToolPurple);
        b.Pop();
    }
}

// A drop of oil standing on a face that looks toward -z, its middle at `at`, `size` tall: a point
// above a round belly, pressed flat against the face.
void Drop(ModelBuilder& b, const vec3& at, float size, const vec4& colour) {
    b.Push(glm::scale(glm::translate(glm::mat4(1.0f), at), {1.0f, 1.0f, 0.35f}));
    b.Prism({0, -size * 0.05f, 0}, size * 0.3f, 0.0f, size * 0.6f, 8, colour, 0.39f);
    b.Prism({0, -size * 0.35f, 0}, size * 0.18f, size * 0.3f, size * 0.3f, 8, colour, 0.39f);
    b.Pop();
}

// The oil merchant's yard: plank floor, a banded tank with a ladder (its lid is a part of its own
// that swings open), a pipe with a tap over a barrel, the counter and a sign with a drop on it.
void OilShopModel(ModelBuilder& b) {
    constexpr vec4 kTank{0.95f, 0.72f, 0.2f, 1.0f};
    PlankFloor(b);
    b.Prism({0.6f, 0.2f, 0.2f}, 0.8f, 0.8f, 2.16f, 12, kTank);
    for (const float y : {0.6f, 1.25f, 1.9f}) b.Prism({0.6f, y, 0.2f}, 0.83f, 0.83f, 0.1f, 12, Models::SteelDark);
    for (const float z : {0.02f, 0.38f}) b.Box({1.47f, 1.3f, z}, {0.05f, 2.2f, 0.05f}, Models::SteelDark);
    for (int i = 0; i < 6; ++i) b.Box({1.47f, 0.45f + 0.36f * i, 0.2f}, {0.04f, 0.04f, 0.34f}, Models::Steel);
    // The pipe leaves the tank's side and comes down to a tap over the barrel.
    b.Beam({0.0f, 1.05f, 0.2f}, {-0.45f, 1.05f, 0.2f}, 0.12f, Models::Steel);
    b.Beam({-0.45f, 1.11f, 0.2f}, {-0.45f, 0.85f, 0.2f}, 0.12f, Models::Steel);
    b.Push(AlongFrame({-0.45f, 1.05f, 0.13f}, {0, 0, -1}));
    b.Prism({0, 0, 0}, 0.1f, 0.1f, 0.04f, 6, kRed);
    b.Pop();
    b.Prism({-0.45f, 0.2f, 0.2f}, 0.2f, 0.2f, 0.56f, 10, Models::Oil * vec4(2.5f, 2.5f, 2.5f, 1));
    for (const float y : {0.32f, 0.6f}) b.Prism({-0.45f, y, 0.2f}, 0.215f, 0.215f, 0.04f, 10, Models::SteelDark, 0.2f);
    // The counter, its top and a drop on its front; the sign over it on two posts.
    b.Box({-0.9f, 0.6f, -0.6f}, {1.2f, 0.8f, 0.5f}, Models::Timber);
    b.Box({-0.9f, 1.03f, -0.6f}, {1.3f, 0.06f, 0.6f}, Models::TimberDark);
    Drop(b, {-0.9f, 0.6f, -0.86f}, 0.4f, Models::Oil);
    for (const float x : {-1.4f, -0.4f}) b.Box({x, 1.5f, -0.45f}, {0.06f, 0.88f, 0.06f}, Models::TimberDark);
    b.Box({-0.9f, 1.75f, -0.5f}, {1.2f, 0.5f, 0.06f}, vec4(0.95f, 0.55f, 0.15f, 1));
    Drop(b, {-0.9f, 1.75f, -0.54f}, 0.36f, Models::Oil);
}

// The jeweller's stall: floor, a counter with three cut stones on cushions, four posts, a roof of
// two slopes and a sign with a stone on it.
void GemShopModel(ModelBuilder& b) {
    PlankFloor(b);
    b.Box({0, 0.65f, -0.5f}, {2.6f, 0.9f, 0.6f}, Models::Timber);
    b.Box({0, 1.13f, -0.5f}, {2.72f, 0.06f, 0.7f}, Models::TimberDark);
    b.Box({0, 0.65f, -0.81f}, {2.2f, 0.5f, 0.02f}, kCream);
    const std::array<vec4, 3> stones{vec4(0.9f, 0.2f, 0.25f, 1), vec4(0.3f, 0.85f, 1.0f, 1),
                                     vec4(0.3f, 0.85f, 0.4f, 1)};
    for (int i = 0; i < 3; ++i) {
        const float x = -0.85f + 0.85f * i;
        b.Prism({x, 1.16f, -0.5f}, 0.2f, 0.16f, 0.06f, 8, vec4(0.55f, 0.15f, 0.4f, 1));
        b.Gem({x, 1.36f, -0.5f}, 0.15f, 0.28f, 6, stones[i]);
    }
    for (const float x : {-1.45f, 1.45f})
        for (const float z : {-0.9f, 0.9f}) b.Box({x, 1.35f, z}, {0.15f, 2.3f, 0.15f}, Models::TimberDark);
    for (const float side : {-1.0f, 1.0f}) {
        b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 2.62f, side * 0.62f}), glm::radians(side * 18.0f),
                           {1, 0, 0}));
        // The slopes differ in length, so their ends never lie in one plane where they cross.
        b.Box({0, 0, 0}, {side < 0 ? 3.5f : 3.44f, 0.1f, 1.36f},
              side < 0 ? vec4(0.55f, 0.3f, 0.7f, 1) : vec4(0.47f, 0.25f, 0.6f, 1));
        b.Pop();
    }
    b.Box({0, 3.15f, -0.2f}, {1.0f, 0.5f, 0.08f}, kCream);
    b.Gem({0, 3.15f, -0.3f}, 0.16f, 0.34f, 6, vec4(0.3f, 0.85f, 1.0f, 1));
    b.Box({0, 2.9f, -0.2f}, {0.06f, 0.1f, 0.06f}, Models::TimberDark);
}

// The miner's canister: a rounded tank with two bands and a valve, its strap point at the origin
// on his upper back; it hangs down and back (-z) from there, so as it grows it grows away from
// his head.
void BuildBackTank(ModelBuilder& b) {
    // A canister as long as his back and slim across it: seen from behind (climbing) his arms and
    // legs show on either side, seen from the side (along a tunnel) it still reads as a full tank.
    const vec3 c{0.0f, 0.0f, -0.2f};
    b.Box({0, -0.07f, -0.05f}, {0.2f, 0.06f, 0.1f}, Models::SteelDark);
    b.Push(glm::scale(glm::translate(glm::mat4(1.0f), c), {0.55f, 1.0f, 1.0f}));
    b.Prism({0, -0.38f, 0}, 0.1f, 0.16f, 0.04f, 8, kTankOrange, 0.2f);
    b.Prism({0, -0.34f, 0}, 0.16f, 0.16f, 0.23f, 8, kTankOrange, 0.2f);
    b.Prism({0, -0.11f, 0}, 0.16f, 0.08f, 0.06f, 8, kTankOrange, 0.2f);
    for (const float y : {-0.29f, -0.18f}) b.Prism({0, y, 0}, 0.172f, 0.172f, 0.04f, 8, Models::SteelDark, 0.2f);
    b.Pop();
    b.Prism(c + vec3(0, -0.05f, 0), 0.035f, 0.035f, 0.05f, 6, Models::SteelDark);
}

// The station's plinth: a concrete slab on a wider foot, with a hazard stripe round the foot.
void BuildIdleBase(ModelBuilder& b) {
    // Its faces keep clear of the heights of the plot's slab and paint (0.06 to 0.09) it stands on.
    b.Box({0, 0.05f, 0}, {2.6f, 0.1f, 2.6f}, kConcrete * vec4(0.85f, 0.85f, 0.85f, 1));
    b.Box({0, 0.125f, 0}, {2.3f, 0.07f, 2.3f}, kConcrete);
    // Bolts at the corners, clear of the pump's foot.
    for (const float x : {-1.07f, 1.07f})
        for (const float z : {-1.07f, 1.07f}) b.Prism({x, 0.16f, z}, 0.06f, 0.05f, 0.04f, 6, Models::SteelDark);
}

// Where the station can be bought: a low slab with a rim of yellow and black stripes and the
// outline of the plinth to come, as a builder marks a plot.
void BuildIdlePad(ModelBuilder& b) {
    b.Box({0, 0.03f, 0}, {3.0f, 0.06f, 3.0f}, kConcrete * vec4(0.8f, 0.8f, 0.8f, 1));
    // Eight stripes a side, on a rim a little above the slab.
    const float rim = 0.22f, half = 1.5f - rim * 0.5f;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 7; ++i) {
            const float along = -1.5f + rim + (3.0f - 2.0f * rim) / 7.0f * (i + 0.5f);
            const vec3 size =
                side < 2 ? vec3((3.0f - 2.0f * rim) / 7.0f, 0.03f, rim) : vec3(rim, 0.03f, (3.0f - 2.0f * rim) / 7.0f);
            const vec3 at = side == 0   ? vec3(along, 0.075f, -half)
                            : side == 1 ? vec3(along, 0.075f, half)
                            : side == 2 ? vec3(-half, 0.075f, along)
                                        : vec3(half, 0.075f, along);
            b.Box(at, size, i % 2 ? Models::Oil : kHazard);
        }
    for (const float x : {-half, half})
        for (const float z : {-half, half}) b.Box({x, 0.075f, z}, {rim, 0.03f, rim}, kHazard);
    // A drop of oil painted in the middle.
    b.Prism({0, 0.06f, 0}, 0.42f, 0.42f, 0.02f, 10, Models::Oil);
    b.Prism({0, 0.08f, 0.0f}, 0.3f, 0.3f, 0.01f, 10, kHazard, 0.1f);
}

void BuildMineEntrance(ModelBuilder& b) {
    // Two posts and a lintel round the mouth (MineEntranceInside darkens it), under a small pitched roof.
    b.Box({-1.05f, 1.1f, 0}, {0.24f, 2.2f, 0.24f}, Models::Timber);
    b.Box({1.05f, 1.1f, 0}, {0.24f, 2.2f, 0.24f}, Models::Timber);
    b.Box({0, 2.3f, 0}, {2.6f, 0.24f, 0.3f}, Models::TimberDark);
    // The windlass across the mouth, its rope down the shaft and its crank outside the right post:
    // from the mine it is what stands over the shaft against the sky.
    b.Box({0.135f, 1.5f, 0}, {2.23f, 0.07f, 0.07f}, Models::SteelDark);
    b.Push(AlongFrame({-0.5f, 1.5f, 0}, {1, 0, 0}));
    b.Prism({0, 0, 0}, 0.16f, 0.16f, 1.0f, 10, Models::Timber * vec4(0.85f, 0.85f, 0.85f, 1));
    for (const float at : {0.25f, 0.45f, 0.65f}) b.Prism({0, at, 0}, 0.175f, 0.175f, 0.1f, 10, kHemp);
    b.Pop();
    b.Box({0.25f, 0.95f, -0.17f}, {0.035f, 1.1f, 0.035f}, kHemp);
    b.Box({1.22f, 1.62f, 0}, {0.05f, 0.3f, 0.06f}, Models::SteelDark);
    b.Box({1.3f, 1.76f, 0}, {0.16f, 0.05f, 0.05f}, Models::SteelDark);
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {-0.75f, 2.75f, 0.6f}), glm::radians(35.0f), {0, 0, 1}));
    b.Box({0, 0, 0}, {1.9f, 0.1f, 1.9f}, kRed);
    b.Pop();
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {0.75f, 2.75f, 0.6f}), glm::radians(-35.0f), {0, 0, 1}));
    b.Box({0, 0, 0.02f}, {1.9f, 0.1f, 1.96f}, kRed * vec4(0.85f, 0.85f, 0.85f, 1));
    b.Pop();
}

// What of the entrance only reads from the grass: the floor over the shaft, the back posts and
// the dark wall of the mouth. From the mine they are a black box seen from below.
void BuildMineEntranceInside(ModelBuilder& b) {
    b.Box({0, 0.04f, 0.6f}, {2.0f, 0.08f, 1.2f}, Models::RockDark);
    b.Box({-1.05f, 1.1f, 1.2f}, {0.2f, 2.2f, 0.2f}, Models::TimberDark);
    b.Box({1.05f, 1.1f, 1.2f}, {0.2f, 2.2f, 0.2f}, Models::TimberDark);
    b.Box({0, 1.08f, 1.3f}, {1.9f, 2.16f, 0.04f}, Models::Oil);
}

void BuildOilPump(ModelBuilder& b) {
    b.Box({0, 0.06f, 0}, {1.6f, 0.12f, 0.9f}, Models::SteelDark);
    // The A-frame, the walking beam and its horse head, the crank and the well head.
    b.Beam({-0.3f, 0.12f, -0.3f}, {0, 1.3f, 0}, 0.1f, Models::Steel);
    b.Beam({0.3f, 0.12f, -0.3f}, {0, 1.3f, 0}, 0.1f, Models::Steel);
    b.Beam({0, 0.12f, 0.35f}, {0, 1.3f, 0}, 0.1f, Models::Steel);
    // The turn by -8 degrees raises the -x end, which brings the middle of the horse head to about
    // x = -0.86, y = 1.35, over the well at x = -0.8.
    b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 1.35f, 0}), glm::radians(-8.0f), {0, 0, 1}));
    b.Box({0, 0, 0}, {1.6f, 0.16f, 0.16f}, kRed);
    b.Box({-0.85f, -0.12f, 0}, {0.2f, 0.5f, 0.22f}, kRed * vec4(0.8f, 0.8f, 0.8f, 1));
    b.Pop();
    b.Box({0.62f, 0.45f, 0}, {0.34f, 0.66f, 0.34f}, Models::SteelDark);
    // Starts at 0.3, where the well head ends (0.12 + 0.18).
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

// The station's pump on its plinth (a model of its own, kFloor high), kept low and on the tank's
// side of the plot so the miner standing on the plot is never hidden: a housing with the gauge on
// its front, the motor lying on it with its flywheel, and an exhaust stack. The pipe to the tank
// leaves its right-hand face at x = 1.05.
void BuildIdleIncome(ModelBuilder& b) {
    constexpr float kFloor = 0.16f;
    b.Box({0.6f, kFloor + 0.35f, 0.25f}, {0.9f, 0.7f, 0.8f}, kCream);
    b.Box({0.6f, kFloor + 0.73f, 0.25f}, {0.98f, 0.06f, 0.88f}, Models::SteelDark);
    Gauge(b, {0.38f, kFloor + 0.38f, -0.15f}, 0.14f, -30.0f);
    b.Box({0.82f, kFloor + 0.38f, -0.16f}, {0.22f, 0.3f, 0.02f}, kRed);
    b.Push(AlongFrame({0.18f, kFloor + 0.98f, 0.25f}, {1, 0, 0}));
    b.Prism({0, 0, 0}, 0.17f, 0.17f, 0.72f, 8, kRed, 0.3f);
    b.Pop();
    b.Push(AlongFrame({0.18f, kFloor + 0.98f, 0.25f}, {-1, 0, 0}));
    b.Prism({0, 0, 0}, 0.3f, 0.3f, 0.08f, 10, Models::SteelDark);
    b.Prism({0, 0.08f, 0}, 0.08f, 0.08f, 0.06f, 6, Models::Steel);
    b.Pop();
    b.Prism({0.92f, kFloor + 0.76f, 0.55f}, 0.07f, 0.06f, 0.62f, 6, Models::Steel);
    b.Prism({0.92f, kFloor + 1.38f, 0.55f}, 0.1f, 0.1f, 0.06f, 6, Models::SteelDark, 0.3f);
}

void BuildBalloonTank(ModelBuilder& b) {
    for (const float x : {-0.7f, 0.7f})
        for (const float z : {-0.7f, 0.7f}) b.Beam({x, 0, z}, {x * 0.6f, 1.2f, z * 0.6f}, 0.1f, Models::SteelDark);
    // A round tank: two domes of flat bands, a belt round its middle, a valve on top.
    b.Prism({0, 1.0f, 0}, 0.45f, 0.95f, 0.45f, 10, Models::Steel);
    b.Prism({0, 1.45f, 0}, 0.95f, 0.95f, 0.5f, 10, Models::Steel);
    b.Prism({0, 1.95f, 0}, 0.95f, 0.45f, 0.45f, 10, Models::Steel);
    b.Prism({0, 1.6f, 0}, 0.98f, 0.98f, 0.2f, 10, kRed);
    for (const float y : {1.48f, 1.88f}) b.Prism({0, y, 0}, 0.97f, 0.97f, 0.05f, 10, Models::SteelDark);
    b.Prism({0, 2.4f, 0}, 0.15f, 0.15f, 0.25f, 6, Models::SteelDark);
    // A pressure gauge on a stem over the front of the dome.
    b.Beam({0.0f, 2.1f, -0.45f}, {0.0f, 2.62f, -0.45f}, 0.06f, Models::SteelDark);
    Gauge(b, {0.0f, 2.72f, -0.48f}, 0.16f, 40.0f);
}

void BuildLiftCabin(ModelBuilder& b) {
    b.Box({0, 0.06f, 0}, {1.7f, 0.12f, 1.5f}, Models::SteelDark);
    b.Box({0, 2.34f, 0}, {1.7f, 0.12f, 1.5f}, Models::SteelDark);
    // The posts run from 0.12 to 2.28, exactly between floor and roof.
    for (const float x : {-0.8f, 0.8f})
        for (const float z : {-0.7f, 0.7f}) b.Box({x, 1.2f, z}, {0.08f, 2.16f, 0.08f}, Models::Gold);
    // Rails close both sides and the back; the front, toward -z, stays open.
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
    // Squeezes the eight-sided hull along z: its top radius of 2.0 becomes 0.9 across, while the
    // length stays.
    b.Push(glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 0.45f}));
    b.Prism({0, -0.4f, 0}, 1.3f, 2.0f, 0.8f, 8, Models::TimberDark, 0.0f);
    b.Pop();
    b.Box({0, 0.41f, 0}, {3.0f, 0.04f, 1.1f}, Models::Timber);
    b.Box({0, 1.7f, 0}, {0.12f, 2.6f, 0.12f}, Models::TimberDark);
    // A flat triangular sail, added twice with opposite normals so that it has a face toward
    // either side.
    b.Quad({0.1f, 0.8f, 0}, {1.4f, 0.8f, 0}, {0.1f, 2.9f, 0}, {0.1f, 2.9f, 0}, {0, 0, -1}, kCream);
    b.Quad({0.1f, 0.8f, 0}, {1.4f, 0.8f, 0}, {0.1f, 2.9f, 0}, {0.1f, 2.9f, 0}, {0, 0, 1}, kCream);
}

void BuildChest(ModelBuilder& b) {
    b.Box({0, 0.3f, 0}, {0.9f, 0.6f, 0.6f}, Models::Timber);
    // Moves the origin to the top of the body, so the lid's own heights count from its lower edge.
    b.Push(glm::translate(glm::mat4(1.0f), {0, 0.6f, 0}));
    b.Box({0, 0.12f, 0}, {0.94f, 0.24f, 0.64f}, Models::TimberDark);
    b.Pop();
    // The straps are 0.02 deeper than the lid and end 0.01 above it, so they show as bands round
    // the chest.
    for (const float x : {-0.3f, 0.3f}) b.Box({x, 0.42f, 0}, {0.08f, 0.86f, 0.66f}, Models::Gold);
    b.Box({0, 0.55f, -0.33f}, {0.16f, 0.2f, 0.04f}, Models::Gold);
}

void BuildTrolley(ModelBuilder& b) {
    b.Box({0, 0.65f, 0}, {1.2f, 0.6f, 0.8f}, Models::SteelDark);
    b.Box({0, 0.96f, 0}, {1.26f, 0.06f, 0.86f}, Models::Steel);
    b.Box({0, 0.9f, 0}, {1.0f, 0.12f, 0.6f}, Models::Oil);
    for (const float x : {-0.4f, 0.4f})
        for (const float z : {-0.42f, 0.42f}) {
            // A prism stands along y; the quarter turn about x lays it along z as an axle. Centre
            // height and radius are both 0.2, so the wheel just touches the ground.
            b.Push(glm::rotate(glm::translate(glm::mat4(1.0f), {x, 0.2f, z}), glm::radians(90.0f), {1, 0, 0}));
            b.Prism({0, -0.05f, 0}, 0.2f, 0.2f, 0.1f, 8, Models::Oil);
            b.Pop();
        }
}

void BuildTree(ModelBuilder& b) {
    b.Prism({0, 0, 0}, 0.18f, 0.14f, 1.0f, 6, Models::TimberDark);
    // The cones overlap, this one from 0.8 to 2.2 and the next from 1.6, hiding the trunk's top
    // and the upper cone's base.
    b.Prism({0, 0.8f, 0}, 1.0f, 0.0f, 1.4f, 7, Models::GrassDark);
    b.Prism({0, 1.6f, 0}, 0.75f, 0.0f, 1.2f, 7, Models::GrassDark * vec4(1.1f, 1.1f, 1.1f, 1));
}

void BuildDockMarker(ModelBuilder& b) {
    b.Prism({0, 0, 0}, 0.0f, 0.45f, 0.7f, 8, Models::Gold);
    b.Prism({0, 0.6f, 0}, 0.15f, 0.15f, 0.9f, 8, Models::Gold);
}

void BuildRock(ModelBuilder& b) { b.Prism({0, 0, 0}, 0.7f, 0.3f, 0.5f, 5, vec4(0.62f, 0.6f, 0.58f, 1), 0.4f); }

}  // namespace

const char* Models::Name(ModelKind kind) {
    switch (kind) {
        case ModelKind::MineEntrance: return "MineEntrance";
        case ModelKind::MineEntranceInside: return "MineEntranceInside";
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
        case ModelKind::BackTank: return "BackTank";
        case ModelKind::IdleBase: return "IdleBase";
        case ModelKind::IdlePad: return "IdlePad";
        case ModelKind::DockMarker: return "DockMarker";
        case ModelKind::Gem: return "Gem";
    }
    return "Model";
}

engine::MeshData Models::Build(ModelKind kind) {
    ModelBuilder b;
    b.skipGroundFaces = true;
    switch (kind) {
        case ModelKind::MineEntrance: BuildMineEntrance(b); break;
        case ModelKind::MineEntranceInside: BuildMineEntranceInside(b); break;
        case ModelKind::OilPump: BuildOilPump(b); break;
        case ModelKind::OilShop: OilShopModel(b); break;
        case ModelKind::GemShop: GemShopModel(b); break;
        case ModelKind::ToolShop: ToolShopModel(b); break;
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
        case ModelKind::BackTank: BuildBackTank(b); break;
        case ModelKind::IdleBase: BuildIdleBase(b); break;
        case ModelKind::IdlePad: BuildIdlePad(b); break;
        case ModelKind::DockMarker: BuildDockMarker(b); break;
        case ModelKind::Gem: b.Gem({0, 0, 0}, 0.5f, 0.8f, 6, kWhite); break;
    }
    return b.Take();
}

engine::MeshId Models::MeshFor(ModelKind kind) {
    if (!engine::Runtime::HasCurrent()) return engine::Meshes::None;
    auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    if (!rs) return engine::Meshes::None;
    // The build is passed as a function, leaving it to the render system whether to run it; `kind`
    // is captured by value, so the function does not depend on this call's variables.
    return rs->Model(Name(kind), [kind] { return Build(kind); });
}

engine::MeshData Models::BuildPipe(const glm::vec3& from, const glm::vec3& to) {
    ModelBuilder b;
    const vec3 elbow(to.x, from.y, from.z);
    constexpr float kWidth = 0.2f;
    // Each leg stops at the elbow's flange, so no two pieces share a face.
    if (std::abs(elbow.x - from.x) > 0.2f)
        b.Beam(from, elbow - glm::sign(elbow - from) * 0.1f, kWidth, Models::SteelDark);
    if (std::abs(to.z - elbow.z) > 0.2f) b.Beam(elbow + glm::sign(to - elbow) * 0.1f, to, kWidth, Models::SteelDark);
    b.Box(elbow, glm::vec3(0.3f), Models::Steel);
    for (const vec3& end : {from, to}) b.Box(end, {0.32f, 0.32f, 0.32f}, Models::Steel);
    return b.Take();
}

engine::MeshRenderer* Models::GivePipe(engine::GameObject& go, const glm::vec3& from, const glm::vec3& to) {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    if (!rs) return nullptr;
    char name[96];
    std::snprintf(name, sizeof name, "Pipe:%.2f,%.2f,%.2f:%.2f,%.2f,%.2f", from.x, from.y, from.z, to.x, to.y, to.z);
    const engine::MeshId mesh = rs->Model(name, [from, to] { return BuildPipe(from, to); });
    if (mesh == engine::Meshes::None) return nullptr;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    return &r;
}

engine::MeshRenderer* Models::Give(engine::GameObject& go, ModelKind kind, const glm::mat4& localFrame) {
    // Fetched before the component is added, so a run without a renderer leaves the object
    // untouched. Callers that use the result must allow for null.
    const engine::MeshId mesh = MeshFor(kind);
    if (mesh == engine::Meshes::None) return nullptr;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.localOffset = localFrame;
    return &r;
}

}  // namespace game
