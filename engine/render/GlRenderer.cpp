#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GlFragmentCounter.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ShadowView.h"

namespace engine {

namespace {

// Light is worked out per vertex: the faces are flat, so the sun, the sky and the ground are exact
// there, and the mine's big faces are cut into a grid fine enough for the lamps' falloff. On a
// software rasteriser the fragments are the cost, and each value carried from the corners to the
// fragments is paid at every one of them: so the corners hand over the finished colour (paint,
// light, surf and fog already mixed) and, in the sun's shadow map, the share of it the sun gave,
// which a shadow takes away. The fragment stage only looks up the shadow and writes.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aPaint;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uMaterialColour;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform bool uUnlit;
uniform float uRim;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform int uLampCount;
uniform vec3 uLampPosition[6];
uniform vec4 uLampColour[6];  // w: 1 / radius^2
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uFog;
uniform float uShadowStrength;
out vec4 vLit;  // the finished colour, and the paint's alpha
#ifdef TWO_SIDED
out vec3 vLitBack;
#endif
#ifdef SHADOWED
out vec3 vSunLit;  // what the sun added to vLit
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vSkyFog;  // the fog's share of the colour, which the texture does not tint
#endif
#ifdef WATER
uniform float uTime;
#endif

vec3 Light(vec3 n, vec3 world, vec3 toEye) {
    vec3 light = mix(uGroundAmbient, uAmbient, 0.5 + 0.5 * n.y);
    for (int i = 0; i < 6; ++i) {
        if (i >= uLampCount) break;
        vec3 l = uLampPosition[i] - world;
        float d2 = dot(l, l);
        float fall = max(1.0 - d2 * uLampColour[i].w, 0.0);
        light += uLampColour[i].rgb * (fall * fall * (0.35 + 0.65 * max(dot(n, l) * inversesqrt(max(d2, 1e-4)), 0.0)));
    }
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    return light + uRim * edge * edge * vec3(1.0, 0.93, 0.82);
}

// The colour as it reaches the eye: through the fog, which the textured look adds after its texture.
vec3 Fogged(vec3 colour, float fog) {
#ifdef TEXTURED
    return colour * (1.0 - fog);
#else
    return mix(colour, uSky, fog);
#endif
}

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    // Cofactor matrix: the inverse-transpose up to a positive scale, without an inverse per vertex.
    vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
    vec4 paint = uMaterialColour * aColour * aPaint;
    float fog = uFog.x > 0.5 ? clamp((distance(world.xyz, uEye) - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0) : 0.0;

    vec3 sun = uLightColour * max(dot(n, -uLightDirection), 0.0);
    vec3 front = vec3(1.0);
    vec3 back = vec3(1.0);
    if (uUnlit) {
        sun = vec3(0.0);
    } else {
        front = Light(n, world.xyz, normalize(uEye - world.xyz)) + sun;
        // The backs of two-sided faces (thin plates): the sky, the ground and the sun, no lamps.
        back = mix(uGroundAmbient, uAmbient, 0.5 - 0.5 * n.y) + uLightColour * max(dot(-n, -uLightDirection), 0.0);
    }
    vec3 colour = paint.rgb * front;
#ifdef WATER
    // Ripples of light running over the sea, and the surf breaking where u says the shore is:
    // worked out at the corners of the sea's fine cells near the shore.
    float ripple = sin(world.x * 0.9 + uTime * 1.3) * sin(world.z * 0.7 - uTime * 1.1);
    colour *= 1.0 + 0.1 * ripple;
    float foam = smoothstep(0.45, 0.85, aUv.x + 0.25 * sin(world.x * 1.3 + world.z * 1.1 + uTime * 2.0));
    colour = mix(colour, vec3(0.94, 0.97, 1.0), foam);
#endif
    vLit = vec4(Fogged(colour, fog), paint.a);
#ifdef TWO_SIDED
    vLitBack = Fogged(paint.rgb * back, fog);
#endif
#ifdef SHADOWED
    vSunLit = paint.rgb * sun * (uShadowStrength * (1.0 - fog));
    vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef TEXTURED
    vUv = aUv * uUvScale + uUvOffset;
    vSkyFog = uSky * fog;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Compiled once per look (plain, in the sun's shadow, water, textured) and sidedness: a software
// rasteriser runs both sides of a branch, so what a draw does not need (even a lookup in a white
// texture, or the choice of a face's side) is left out of its program altogether.
constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec4 vLit;
#ifdef TWO_SIDED
in vec3 vLitBack;
#endif
#ifdef SHADOWED
in vec3 vSunLit;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vSkyFog;
uniform sampler2D uTexture;
#endif
out vec4 outColour;
void main() {
#ifdef TWO_SIDED
    vec3 colour = gl_FrontFacing ? vLit.rgb : vLitBack;
#else
    vec3 colour = vLit.rgb;
#endif
#ifdef SHADOWED
    // One compared tap, filtered over its 2x2 texels: the edge fades over a texel. Past the map's
    // edge the lookup clamps to its rim, which is kept clear: lit.
    float shade = 1.0 - texture(uShadowMap, vShadow);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) shade = 0.0;
#endif
    colour -= vSunLit * shade;
#endif
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    outColour = vec4(colour * texel.rgb + vSkyFog, vLit.a * texel.a);
#else
    outColour = vec4(colour, vLit.a);
#endif
}
)";

constexpr const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColour = aColour;
    vCorner = aCorner;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kOverlayFragment = R"(#version 300 es
precision highp float;
in vec4 vColour;
in vec2 vCorner;
in vec3 vWorld;
uniform bool uRound;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uFog;
out vec4 outColour;
void main() {
    if (uRound && dot(vCorner, vCorner) > 1.0) discard;
    vec3 colour = vColour.rgb;
    if (uFog.x > 0.5) {
        float f = clamp((distance(vWorld, uEye) - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0);
        colour = mix(colour, uSky, f);
    }
    outColour = vec4(colour, vColour.a);
}
)";

// Depth only, for the sun's shadow map.
constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
out vec4 outColour;
void main() {
    outColour = vec4(1.0);
}
)";

// The sky's gradient: a band round the eye from just under the horizon up to 40 degrees, pushed to
// the far plane and drawn after the opaque groups, so only the sky pixels nothing else covered are
// shaded, with a colour worked out per corner. Above the band the clear colour is the sky's top.
constexpr int kSkySegments = 24;
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec3 vColour;
void main() {
    int segment = gl_VertexID / 6;
    int corner = gl_VertexID - segment * 6;
    float along = float(segment) + ((corner == 1 || corner == 2 || corner == 4) ? 1.0 : 0.0);
    float up = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : 0.0;
    float angle = along * 6.2831853 / 24.0;
    float elevation = mix(-0.14, 0.7, up);
    vec3 d = vec3(cos(angle) * cos(elevation), sin(elevation), sin(angle) * cos(elevation));
    vec4 clip = uViewProjection * vec4(d, 0.0);
    gl_Position = vec4(clip.xy, clip.w, clip.w);
    vColour = mix(uSkyHorizon, uSkyTop, up);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
out vec4 outColour;
void main() {
    outColour = vec4(vColour, 1.0);
}
)";

// Counting mode: every fragment that passes the depth test adds one step to the red channel.
constexpr const char* kCountFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
uniform bool uRound;
out vec4 outColour;
void main() {
    if (uRound && dot(vCorner, vCorner) > 1.0) discard;
    outColour = vec4(1.0 / 255.0, 0.0, 0.0, 1.0);
}
)";

constexpr int kShadowMapSize = 768;
// The round built-ins cast their shadows with fewer facets (ids below the users' own).
constexpr std::pair<MeshId, MeshId> kCoarseBuiltins[] = {
    {Meshes::Sphere, 6}, {Meshes::Capsule, 7}, {Meshes::Cylinder, 8}};
// How much of an instance's size counts in its distance when the opaque groups are put in order.
constexpr float kSizeShare = 0.25f;
constexpr int kPlainLook = 0, kShadowedLook = 1, kWaterLook = 2, kTexturedLook = 3;

GLint U(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// Streams data into a buffer, orphaning the old storage so the driver need not wait for the GPU.
void Stream(GLenum target, unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    // Growth adds half as much again: 1000 bytes reserve 1500, and later uploads up to that size
    // leave the capacity unchanged. It never shrinks here, and Shutdown sets it back to 0 when the
    // buffer goes.
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
    }
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GlRenderer::~GlRenderer() { Shutdown(); }

bool GlRenderer::Init() {
    if (ready_) return true;
    if (SDL_GL_GetCurrentContext() == nullptr) {
        Log::Error("Render: GL renderer needs a current OpenGL context (open the window first)");
        return false;
    }
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        Log::Error("Render: OpenGL ES 3.0 is needed, the context offers {} {}.{}",
                   epoxy_is_desktop_gl() ? "OpenGL" : "OpenGL ES", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return false;
    }
    const char* looks[kMeshLooks] = {"", "#define SHADOWED\n", "#define WATER\n", "#define TEXTURED\n"};
    bool meshesLinked = true;
    for (int look = 0; look < kMeshLooks; ++look)
        for (int sides = 0; sides < 2; ++sides) {
            const std::string head =
                std::string("#version 300 es\n") + looks[look] + (sides == 1 ? "#define TWO_SIDED\n" : "");
            const std::string vertex = head + kMeshVertex, fragment = head + kMeshFragment;
            unsigned& program = meshPrograms_[look * 2 + sides];
            program = GlProgram::Link(vertex.c_str(), fragment.c_str(), "mesh");
            meshesLinked = meshesLinked && program != 0;
        }
    meshProgram_ = meshPrograms_[kPlainLook * 2];
    overlayProgram_ = GlProgram::Link(kOverlayVertex, kOverlayFragment, "overlay");
    shadowProgram_ = GlProgram::Link(kShadowVertex, kShadowFragment, "shadow");
    skyProgram_ = GlProgram::Link(kSkyVertex, kSkyFragment, "sky");
    const std::string countVertex = std::string("#version 300 es\n") + kMeshVertex;
    countMeshProgram_ = GlProgram::Link(countVertex.c_str(), GlFragmentCounter::kFragment, "fragment count");
    countOverlayProgram_ = GlProgram::Link(kOverlayVertex, kCountFragment, "fragment count");
    countSkyProgram_ = GlProgram::Link(kSkyVertex, GlFragmentCounter::kFragment, "fragment count");
    if (!meshesLinked || overlayProgram_ == 0 || shadowProgram_ == 0 || skyProgram_ == 0 || countMeshProgram_ == 0 ||
        countOverlayProgram_ == 0 || countSkyProgram_ == 0) {
        Shutdown();
        return false;
    }
    glGenVertexArrays(1, &skyVao_);

    // The sun's depth, compared in the lookup: each tap comes back filtered over 2x2 texels.
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Render: the shadow map's framebuffer is incomplete; the sun casts no shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        shadowFramebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(offsetof(OverlayVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(offsetof(OverlayVertex, corner)));

    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (const MeshId id : {Meshes::Cube, Meshes::Sphere, Meshes::Capsule, Meshes::Plane, Meshes::Cylinder})
        AddMesh(MeshData::Builtin(id), id);
    for (const auto& [id, coarse] : kCoarseBuiltins) AddMesh(MeshData::Builtin(id, true), coarse);

    ready_ = true;
    RestoreState();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Render: GL error 0x{:x} while setting up the renderer", error);
        Shutdown();
        return false;
    }
    stats_ = {};
    Log::Info("Render: GL renderer ready ({} / {})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GlRenderer::Shutdown() {
    if (meshProgram_ == 0 && overlayProgram_ == 0 && meshes_.empty() && !ready_) return;
    // Without a current context the objects died with it; deleting would touch a foreign context.
    if (SDL_GL_GetCurrentContext() != nullptr) {
        for (auto& [id, mesh] : meshes_) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vertexBuffer);
            glDeleteBuffers(1, &mesh.indexBuffer);
        }
        for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
        if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
        if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
        if (overlayBuffer_ != 0) glDeleteBuffers(1, &overlayBuffer_);
        if (overlayVao_ != 0) glDeleteVertexArrays(1, &overlayVao_);
        for (const unsigned program : meshPrograms_)
            if (program != 0) glDeleteProgram(program);
        for (const unsigned program :
             {overlayProgram_, shadowProgram_, skyProgram_, countMeshProgram_, countOverlayProgram_, countSkyProgram_})
            if (program != 0) glDeleteProgram(program);
        if (skyVao_ != 0) glDeleteVertexArrays(1, &skyVao_);
        if (shadowFramebuffer_ != 0) glDeleteFramebuffers(1, &shadowFramebuffer_);
        if (shadowTexture_ != 0) glDeleteTextures(1, &shadowTexture_);
        counter_.Release();
    }
    meshes_.clear();
    textures_.clear();
    whiteTexture_ = instanceBuffer_ = overlayBuffer_ = overlayVao_ = meshProgram_ = overlayProgram_ = 0;
    for (unsigned& program : meshPrograms_) program = 0;
    shadowProgram_ = skyProgram_ = countMeshProgram_ = countOverlayProgram_ = countSkyProgram_ = skyVao_ = 0;
    shadowFramebuffer_ = shadowTexture_ = 0;
    instanceCapacity_ = overlayCapacity_ = 0;
    ready_ = false;
}

MeshId GlRenderer::AddMesh(const MeshData& mesh, MeshId id) {
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    if (!mesh.vertices.empty()) gpu.low = gpu.high = mesh.vertices.front().position;
    for (const MeshVertex& v : mesh.vertices) {
        gpu.low = glm::min(gpu.low, v.position);
        gpu.high = glm::max(gpu.high, v.position);
    }
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, colour)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Instance attributes: pointers are set per draw (each group starts at its own offset).
    for (GLuint location = 3; location <= 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    meshes_[id] = gpu;
    return id;
}

MeshId GlRenderer::UploadMesh(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                              std::span<const std::uint32_t> indices, std::span<const glm::vec2> uvs) {
    if (!ready_) {
        Log::Error("Render: UploadMesh before Init");
        return Meshes::None;
    }
    MeshData mesh;
    std::string error;
    if (!MeshData::FromArrays(vertices, normals, indices, uvs, mesh, error)) {
        Log::Error("Render: UploadMesh rejected: {}", error);
        return Meshes::None;
    }
    // The id is taken only after the checks pass, so a rejected mesh uses up no number.
    return AddMesh(mesh, nextMesh_++);
}

MeshId GlRenderer::UploadMesh(const MeshData& mesh) {
    if (!ready_) {
        Log::Error("Render: UploadMesh before Init");
        return Meshes::None;
    }
    std::string error;
    if (!mesh.Check(error)) {
        Log::Error("Render: UploadMesh rejected: {}", error);
        return Meshes::None;
    }
    return AddMesh(mesh, nextMesh_++);
}

// Unknown or already destroyed ids are ignored. Batches that still name the mesh are skipped from
// the next Render on, because DrawPlan is told which ids exist.
void GlRenderer::DestroyMesh(MeshId mesh) {
    if (mesh < Meshes::FirstUser) return;  // built-ins live as long as the renderer
    const auto it = meshes_.find(mesh);
    if (it == meshes_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    meshes_.erase(it);
}

TextureId GlRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    if (!ready_) {
        Log::Error("Render: CreateTexture before Init");
        return 0;
    }
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Render: CreateTexture rejected: {}x{} needs {} bytes, got {}", width, height,
                   static_cast<long long>(width) * height * 4, rgba.size());
        return 0;
    }
    // Callers give the top row first; GL puts row 0 at v = 0, the bottom, so flip on upload.
    std::vector<std::uint8_t> flipped(rgba.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::copy_n(rgba.data() + row * y, row, flipped.data() + row * (height - 1 - y));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Procedural textures are pixel art: crisp up close, averaged far away.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    const TextureId id = nextTexture_++;
    textures_[id] = texture;
    return id;
}

// Materials that still carry the id draw with the white texture afterwards, because DrawGroups
// falls back to it when the lookup fails.
void GlRenderer::DestroyTexture(TextureId texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

void GlRenderer::Render(const RenderFrame& frame) {
    const int frames = stats_.frames;
    stats_ = {};
    stats_.frames = frames;
    if (!ready_) {
        Log::Error("Render: Render called before Init");
        return;
    }
    if (frame.viewportSize.x <= 0 || frame.viewportSize.y <= 0) {
        if (!warnedEmptyViewport_)
            Log::Warning("Render: viewport {}x{} is empty, nothing drawn", frame.viewportSize.x, frame.viewportSize.y);
        warnedEmptyViewport_ = true;
        return;
    }
    ++stats_.frames;
    stats_.batches = static_cast<int>(frame.batches.size());
    lastSize_ = frame.viewportSize;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawScene(frame);
    stats_.lines = static_cast<int>(frame.lines.size());
    stats_.particles = static_cast<int>(frame.particles.size());

    RestoreState();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Warning("Render: GL error 0x{:x} during frame {}", error, stats_.frames);
}

void GlRenderer::DrawScene(const RenderFrame& frame) {
    plan_.Build(
        frame, [this](MeshId mesh) { return meshes_.contains(mesh); }, true);
    stats_.instances = static_cast<int>(plan_.instanceCount);

    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    DrawShadowMap(frame);
    const float aspect = static_cast<float>(frame.viewportSize.x) / static_cast<float>(frame.viewportSize.y);
    const glm::vec3 eye = frame.camera.EyePosition();
    CullTo(frame.camera.ViewProjection(aspect), &eye);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, frame.viewportSize.x, frame.viewportSize.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const bool gradient = frame.skyHorizon.a > 0.0f;
    const glm::vec3 clear = counting_ ? glm::vec3(0.0f) : glm::vec3(frame.skyColour);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Left-handed meshes wind clockwise seen from the front.
    glFrontFace(GL_CW);
    if (counting_) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    DrawGroups(frame, false);
    if (gradient) DrawSky(frame);
    BuildLines(frame);
    glEnable(GL_BLEND);
    DrawOverlay(frame, false);
    DrawGroups(frame, true);
    glDepthMask(GL_FALSE);
    BuildParticles(frame);
    DrawOverlay(frame, true);
}

void GlRenderer::DrawShadowMap(const RenderFrame& frame) {
    shadowOn_ = false;
    stats_.shadowed = false;
    if (!frame.shadow.enabled || shadowFramebuffer_ == 0 || frame.shadow.radius <= 0.0f) return;
    // The map's square is moved in whole texels so its edges do not crawl as the miner walks.
    ShadowView sun = ShadowView::Of(frame);
    const float texel = 2.0f * sun.radius / static_cast<float>(kShadowMapSize);
    sun.centre.x = std::round(sun.centre.x / texel) * texel;
    sun.centre.y = std::round(sun.centre.y / texel) * texel;
    const glm::mat4 lightViewProjection = sun.ViewProjection();
    CullTo(lightViewProjection, nullptr);
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = bias * lightViewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of every face: thin plates and planes cast too. The offset keeps lit faces off
    // their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    // The map's outermost texels stay clear, so a lookup past its edge (clamped to them) finds light
    // with no test of its own.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, kShadowMapSize - 2, kShadowMapSize - 2);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(U(shadowProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const DrawGroup& group : passGroups_) {
        const Material& m = group.material;
        if (group.blended || group.instanceCount == 0 || m.unlit || m.water || !m.castsShadow) continue;
        DrawGroup caster = group;
        for (const auto& [id, coarse] : kCoarseBuiltins)
            if (group.mesh == id) caster.mesh = coarse;
        DrawInstances(caster);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowOn_ = true;
    stats_.shadowed = true;
}

void GlRenderer::DrawSky(const RenderFrame& frame) {
    const float aspect = static_cast<float>(frame.viewportSize.x) / static_cast<float>(frame.viewportSize.y);
    const unsigned program = counting_ ? countSkyProgram_ : skyProgram_;
    glUseProgram(program);
    glUniformMatrix4fv(U(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.camera.ViewProjection(aspect)));
    glUniform3fv(U(program, "uSkyTop"), 1, glm::value_ptr(glm::vec3(frame.skyColour)));
    glUniform3fv(U(program, "uSkyHorizon"), 1, glm::value_ptr(glm::vec3(frame.skyHorizon)));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, kSkySegments * 6);
    ++stats_.drawCalls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetLightUniforms(unsigned p, const RenderFrame& frame) {
    glm::vec3 light = frame.lightDirection;
    light = glm::dot(light, light) > 1e-12f ? glm::normalize(light) : glm::vec3(0, -1, 0);
    glUniform3fv(U(p, "uLightDirection"), 1, glm::value_ptr(light));
    glUniform3fv(U(p, "uLightColour"), 1, glm::value_ptr(frame.lightColour));
    glUniform3fv(U(p, "uAmbient"), 1, glm::value_ptr(frame.ambientColour));
    const glm::vec3 ground = frame.groundAmbient.r < 0.0f ? frame.ambientColour : frame.groundAmbient;
    glUniform3fv(U(p, "uGroundAmbient"), 1, glm::value_ptr(ground));
    glUniform1f(U(p, "uTime"), frame.time);
    glUniform1i(U(p, "uTexture"), 0);
    glUniform1i(U(p, "uShadowMap"), 1);
    glUniform1f(U(p, "uShadowStrength"), std::clamp(frame.shadow.strength, 0.0f, 1.0f));
    glUniformMatrix4fv(U(p, "uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowOn_ ? shadowTexture_ : 0);
    glActiveTexture(GL_TEXTURE0);

    // The lamps nearest the middle of the view light it; the rest are too far to be seen lit.
    const glm::vec3 focus = frame.camera.EyePosition() + frame.camera.Forward() * 10.0f;
    std::vector<const PointLight*> lamps;
    lamps.reserve(frame.lamps.size());
    for (const PointLight& lamp : frame.lamps)
        if (lamp.radius > 0.0f) lamps.push_back(&lamp);
    const std::size_t count = std::min<std::size_t>(lamps.size(), RenderFrame::kMaxLamps);
    std::partial_sort(lamps.begin(), lamps.begin() + static_cast<std::ptrdiff_t>(count), lamps.end(),
                      [&](const PointLight* a, const PointLight* b) {
                          return glm::distance(a->position, focus) - a->radius <
                                 glm::distance(b->position, focus) - b->radius;
                      });
    glm::vec3 positions[RenderFrame::kMaxLamps];
    glm::vec4 colours[RenderFrame::kMaxLamps];
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = lamps[i]->position;
        colours[i] = glm::vec4(lamps[i]->colour, 1.0f / (lamps[i]->radius * lamps[i]->radius));
    }
    glUniform1i(U(p, "uLampCount"), static_cast<GLint>(count));
    if (count > 0) {
        glUniform3fv(U(p, "uLampPosition"), static_cast<GLsizei>(count), glm::value_ptr(positions[0]));
        glUniform4fv(U(p, "uLampColour"), static_cast<GLsizei>(count), glm::value_ptr(colours[0]));
    }
    stats_.lamps = static_cast<int>(count);
}

void GlRenderer::DrawGroups(const RenderFrame& frame, bool blended) {
    bool ready[kMeshLooks * 2] = {};
    unsigned current = 0;
    for (const DrawGroup& group : passGroups_) {
        if (group.blended != blended || group.instanceCount == 0) continue;
        int look = kPlainLook;
        if (group.material.water) look = kWaterLook;
        else if (group.material.texture != 0) look = kTexturedLook;
        else if (shadowOn_ && !group.material.unlit) look = kShadowedLook;
        look = look * 2 + (group.material.doubleSided ? 1 : 0);
        const unsigned program = counting_ ? countMeshProgram_ : meshPrograms_[look];
        if (program != current) {
            current = program;
            glUseProgram(program);
            if (!ready[look] || counting_) {
                ready[look] = true;
                SetSceneUniforms(program, frame);
                if (!counting_) SetLightUniforms(program, frame);
            }
            glActiveTexture(GL_TEXTURE0);
            glDepthMask(blended ? GL_FALSE : GL_TRUE);
        }
        const Material& material = group.material;
        glUniform4fv(U(program, "uMaterialColour"), 1, glm::value_ptr(material.colour));
        glUniform2fv(U(program, "uUvOffset"), 1, glm::value_ptr(material.uvOffset));
        glUniform2fv(U(program, "uUvScale"), 1, glm::value_ptr(material.uvScale));
        glUniform1i(U(program, "uUnlit"), material.unlit ? 1 : 0);
        glUniform1f(U(program, "uRim"), material.rim);
        unsigned texture = whiteTexture_;
        if (material.texture != 0) {
            const auto it = textures_.find(material.texture);
            if (it != textures_.end()) texture = it->second;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        if (material.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);

        DrawInstances(group);
    }
}

void GlRenderer::CullTo(const glm::mat4& viewProjection, const glm::vec3* eye) {
    // An instance whose box lies wholly beyond one side of the view (seen from the eye, or from the
    // sun for its map) is left out: its corners would be worked out and thrown away.
    const auto seen = [&](const GpuMesh& mesh, const glm::mat4& model) {
        const glm::mat4 toClip = viewProjection * model;
        glm::bvec3 allLow(true), allHigh(true);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 at((corner & 1) ? mesh.high.x : mesh.low.x, (corner & 2) ? mesh.high.y : mesh.low.y,
                               (corner & 4) ? mesh.high.z : mesh.low.z);
            const glm::vec4 clip = toClip * glm::vec4(at, 1.0f);
            allLow =
                glm::bvec3(allLow.x && clip.x < -clip.w, allLow.y && clip.y < -clip.w, allLow.z && clip.z < -clip.w);
            allHigh =
                glm::bvec3(allHigh.x && clip.x > clip.w, allHigh.y && clip.y > clip.w, allHigh.z && clip.z > clip.w);
        }
        return !glm::any(allLow) && !glm::any(allHigh);
    };
    passGroups_.clear();
    passInstances_.clear();
    nearest_.clear();
    for (const DrawGroup& group : plan_.groups) {
        const GpuMesh& mesh = meshes_.at(group.mesh);
        DrawGroup kept = group;
        kept.firstInstance = passInstances_.size();
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = group.firstInstance; i < group.firstInstance + group.instanceCount; ++i) {
            const glm::mat4& model = plan_.instances[i].model;
            if (!seen(mesh, model)) continue;
            passInstances_.push_back(plan_.instances[i]);
            if (eye) {
                // From the eye to the nearest point of the instance's box, and a share of the box's
                // size: the things standing on a big sheet (the ground, the mine's rock) come
                // before it, and a ground sheet under the eye before the wider sea sheet below it,
                // though both lie at the same middle.
                const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.low + mesh.high) * 0.5f, 1.0f));
                glm::vec3 half{0.0f};
                for (int column = 0; column < 3; ++column)
                    half += glm::abs(glm::vec3(model[column])) * ((mesh.high - mesh.low)[column] * 0.5f);
                nearest = std::min(nearest, glm::length(glm::max(glm::abs(*eye - centre) - half, glm::vec3(0.0f))) +
                                                0.5f * kSizeShare * glm::length(half));
            }
        }
        kept.instanceCount = passInstances_.size() - kept.firstInstance;
        if (kept.instanceCount == 0) continue;
        passGroups_.push_back(kept);
        nearest_.push_back(nearest);
    }
    if (eye) {
        // Opaque groups nearest first, so the depth test turns away what lies behind before it is
        // shaded; the blended ones keep their places after them.
        std::vector<DrawGroup> sorted;
        sorted.reserve(passGroups_.size());
        for (const std::size_t g : DrawPlan::NearestFirst(passGroups_, nearest_)) sorted.push_back(passGroups_[g]);
        passGroups_ = std::move(sorted);
    }
    if (!passInstances_.empty())
        Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, passInstances_.data(),
               passInstances_.size() * sizeof(InstanceData));
}

void GlRenderer::DrawInstances(const DrawGroup& group) {
    const GpuMesh& mesh = meshes_.at(group.mesh);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Each group starts at its own place in the one instance buffer.
    const std::size_t base = group.firstInstance * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, colour)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.instanceCount));
    ++stats_.drawCalls;
}

// Turns each segment into a flat ribbon in overlay_, replacing what was there. Width is in world
// units and split evenly: 0.2 puts the edges 0.1 to either side of the line.
void GlRenderer::BuildLines(const RenderFrame& frame) {
    overlay_.clear();
    const glm::vec3 eye = frame.camera.EyePosition();
    const glm::vec3 fallbackSide = frame.camera.Right();
    for (const LineSegment& line : frame.lines) {
        const glm::vec3 along = line.end - line.start;
        if (glm::dot(along, along) < 1e-12f || line.width <= 0.0f) continue;
        // Turn the ribbon so its flat side faces the eye; fall back when looking straight down the line.
        glm::vec3 side = glm::cross(along, eye - (line.start + line.end) * 0.5f);
        side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : fallbackSide;
        side *= line.width * 0.5f;
        const OverlayVertex a{line.start - side, line.colour, {0, 0}};
        const OverlayVertex b{line.start + side, line.colour, {0, 0}};
        const OverlayVertex c{line.end + side, line.colour, {0, 0}};
        const OverlayVertex d{line.end - side, line.colour, {0, 0}};
        // Two triangles share the diagonal from a to c. DrawOverlay turns culling off, so their
        // winding does not matter.
        overlay_.insert(overlay_.end(), {a, b, c, a, c, d});
    }
}

// Builds each particle as a square spanned by the camera's right and up axes, with size as its
// full width. It clears overlay_, so the lines must have been drawn by then.
void GlRenderer::BuildParticles(const RenderFrame& frame) {
    overlay_.clear();
    const glm::vec3 right = frame.camera.Right();
    const glm::vec3 up = frame.camera.Up();
    for (const Particle& particle : frame.particles) {
        if (particle.size <= 0.0f) continue;
        const glm::vec3 r = right * (particle.size * 0.5f);
        const glm::vec3 u = up * (particle.size * 0.5f);
        const glm::vec3& p = particle.position;
        const OverlayVertex a{p - r - u, particle.colour, {-1, -1}};
        const OverlayVertex b{p - r + u, particle.colour, {-1, 1}};
        const OverlayVertex c{p + r + u, particle.colour, {1, 1}};
        const OverlayVertex d{p + r - u, particle.colour, {1, -1}};
        overlay_.insert(overlay_.end(), {a, b, c, a, c, d});
    }
}

void GlRenderer::SetSceneUniforms(unsigned program, const RenderFrame& frame) {
    const float aspect = static_cast<float>(frame.viewportSize.x) / static_cast<float>(frame.viewportSize.y);
    const glm::mat4 viewProjection = frame.camera.ViewProjection(aspect);
    glUniformMatrix4fv(U(program, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 eye = frame.camera.EyePosition();
    glUniform3fv(U(program, "uEye"), 1, glm::value_ptr(eye));
    // Far things fade into the sky where it meets the land: its horizon colour when it has one.
    const glm::vec3 sky(frame.skyHorizon.a > 0.0f ? glm::vec3(frame.skyHorizon) : glm::vec3(frame.skyColour));
    glUniform3fv(U(program, "uSky"), 1, glm::value_ptr(sky));
    glUniform3f(U(program, "uFog"), frame.fog.enabled ? 1.0f : 0.0f, frame.fog.start, frame.fog.end);
}

void GlRenderer::DrawOverlay(const RenderFrame& frame, bool round) {
    const std::vector<OverlayVertex>& vertices = overlay_;
    if (vertices.empty()) return;
    const unsigned program = counting_ ? countOverlayProgram_ : overlayProgram_;
    glUseProgram(program);
    SetSceneUniforms(program, frame);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(overlayVao_);
    Stream(GL_ARRAY_BUFFER, overlayBuffer_, overlayCapacity_, vertices.data(), vertices.size() * sizeof(OverlayVertex));
    glUniform1i(U(program, "uRound"), round ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats_.drawCalls;
}

void GlRenderer::RestoreState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

double GlRenderer::FragmentsPerPixel(const RenderFrame& frame) {
    if (!ready_ || frame.viewportSize.x <= 0 || frame.viewportSize.y <= 0) return -1.0;
    const glm::ivec2 size = frame.viewportSize;
    if (!counter_.Begin(size, true)) return -1.0;
    const RenderStats kept = stats_;
    counting_ = true;
    DrawScene(frame);
    counting_ = false;
    stats_ = kept;
    const double mean = counter_.End();
    RestoreState();
    return mean;
}

bool GlRenderer::ReadPixels(PixelImage& out) {
    out = PixelImage{};
    if (!ready_ || lastSize_.x <= 0 || lastSize_.y <= 0) {
        Log::Warning("Render: no frame to read back yet");
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(lastSize_.x) * lastSize_.y * 4);
    // The default framebuffer reads from its back buffer, the frame just drawn.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastSize_.x, lastSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("Render: reading back the frame failed with GL error 0x{:x}", error);
        return false;
    }
    // The window's alpha holds blend leftovers; a screenshot is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    out.SetFromBottomUp(lastSize_.x, lastSize_.y, pixels.data());
    return true;
}

}  // namespace engine
