// RenderFrame: everything one frame draws, as plain data. The game's render pass fills it from the
// scene each frame and hands it to an IRenderer; nothing in it outlives the Render call.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"

namespace engine {

using MeshId = std::uint32_t;
using TextureId = std::uint32_t;  // 0 = no texture

// Built-in meshes, all centred on the origin: a 1x1x1 cube; a sphere of diameter 1; a capsule and a
// cylinder of radius 0.5 and height 2 along y; a 1x1 plane in xz facing +y. User meshes get ids from
// FirstUser upwards.
namespace Meshes {
inline constexpr MeshId None = 0;
inline constexpr MeshId Cube = 1;
inline constexpr MeshId Sphere = 2;
inline constexpr MeshId Capsule = 3;
inline constexpr MeshId Plane = 4;
inline constexpr MeshId Cylinder = 5;
inline constexpr MeshId FirstUser = 16;
}  // namespace Meshes

struct Material {
    glm::vec4 colour{1.0f};  // alpha below 1 draws the batch blended, after the opaque ones
    TextureId texture = 0;
    glm::vec2 uvOffset{0.0f};  // scrolled by the caller for moving water and belts
    glm::vec2 uvScale{1.0f};
    bool unlit = false;        // skips the light: for sky domes, glows and markers
    bool doubleSided = false;  // draws back faces too (thin planes, mirrored transforms)
    // Moving water: ripples of light with the frame's time, and foam where the mesh's u says
    // (0 open water, 1 the surf line). Casts no shadow.
    bool water = false;
    // A light on the silhouette, toward the eye (0 none): figures read against dark ground.
    float rim = 0.0f;
    // Off: left out of the sun's shadow map (what lies where the sun never reaches).
    bool castsShadow = true;

    bool operator==(const Material&) const = default;
    // For the batch and draw-group maps: equal materials hash alike.
    std::size_t Hash() const {
        std::size_t seed = texture;
        auto mix = [&seed](std::uint64_t value) {
            seed ^= std::hash<std::uint64_t>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
        };
        for (const float f :
             {colour.r, colour.g, colour.b, colour.a, uvOffset.x, uvOffset.y, uvScale.x, uvScale.y, rim})
            mix(std::bit_cast<std::uint32_t>(f));
        mix((unlit ? 1u : 0u) | (doubleSided ? 2u : 0u) | (water ? 4u : 0u) | (castsShadow ? 8u : 0u));
        return seed;
    }
};

// Many copies of one mesh with one material: one draw call however many instances.
struct InstanceBatch {
    MeshId mesh = Meshes::Cube;
    Material material;
    std::vector<glm::mat4> transforms;  // world matrices
    std::vector<glm::vec4> colours;     // per instance, multiplies the material colour; empty = white
};

// Width in world units; drawn as a ribbon turned toward the camera.
struct LineSegment {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec4 colour{1.0f};
    float width = 0.05f;
};

// A round camera-facing dot, size = diameter in world units; unlit and blended.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 colour{1.0f};
};

struct FogSettings {
    bool enabled = false;
    float start = 20.0f;  // distance from the eye where fog begins
    float end = 80.0f;    // distance where everything is sky colour
};

// A warm lamp: full strength at its position, fading to nothing at `radius`.
struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 colour{1.0f, 0.8f, 0.5f};
    float radius = 6.0f;
};

// The sun's shadow map covers a square of `radius` around `centre` (seen along the light).
struct ShadowSettings {
    bool enabled = false;
    glm::vec3 centre{0.0f};
    float radius = 20.0f;
    float strength = 0.65f;  // how much of the sun a shadowed point loses
};

struct RenderFrame {
    // The most lamps one frame lights with: the renderer keeps the ones nearest the eye's target.
    static constexpr int kMaxLamps = 6;

    glm::ivec2 viewportSize{0, 0};  // drawable pixels; the renderer draws into (0, 0, size)
    Camera camera;
    glm::vec4 skyColour{0.45f, 0.7f, 0.95f, 1.0f};
    glm::vec3 lightDirection{0.3f, -1.0f, 0.5f};  // the way the light travels
    glm::vec3 lightColour{1.0f};
    glm::vec3 ambientColour{0.35f};  // light from the sky, on faces turned up
    // Light bounced off the ground, on faces turned down; a negative red means the sky's ambient.
    glm::vec3 groundAmbient{-1.0f};
    // The sky fades from skyColour overhead to this at the horizon; alpha 0 keeps it one colour.
    glm::vec4 skyHorizon{0.0f};
    FogSettings fog;
    ShadowSettings shadow;
    std::vector<PointLight> lamps;
    float time = 0.0f;  // seconds, for moving water
    std::vector<InstanceBatch> batches;
    std::vector<LineSegment> lines;
    std::vector<Particle> particles;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // mesh instances drawn
    int batches = 0;    // batches submitted, before merging by (mesh, material)
    int lines = 0;
    int particles = 0;
    int frames = 0;  // frames rendered since Init
    int lamps = 0;   // lamps lighting the last frame
    bool shadowed = false;
};

}  // namespace engine
