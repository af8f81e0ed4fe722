#include "engine/render/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Faces are flat (one normal per face), so the light is worked out per vertex with no loss; the
// fragment stage then only multiplies colours. On a software rasteriser fragments are the cost.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aPaint;
uniform mat4 uViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vColour;
out vec3 vLitFront;
out vec3 vLitBack;
out float vFog;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    // Cofactor matrix: the inverse-transpose up to a positive scale, without an inverse per vertex.
    vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
    vUv = aUv * uUvScale + uUvOffset;
    vColour = aColour * aPaint;
    if (uUnlit) {
        vLitFront = vec3(1.0);
        vLitBack = vec3(1.0);
    } else {
        vLitFront = uAmbient + uLightColour * max(dot(n, -uLightDirection), 0.0);
        vLitBack = uAmbient + uLightColour * max(dot(-n, -uLightDirection), 0.0);
    }
    vFog = uFog.x > 0.5 ? clamp((distance(world.xyz, uEye) - uFog.y) / max(uFog.z - uFog.y, 1e-3), 0.0, 1.0) : 0.0;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec3 vLitFront;
in vec3 vLitBack;
in float vFog;
uniform vec4 uMaterialColour;
uniform sampler2D uTexture;
uniform vec3 uSky;
out vec4 outColour;
void main() {
    vec4 base = uMaterialColour * vColour * texture(uTexture, vUv);
    vec3 colour = base.rgb * (gl_FrontFacing ? vLitFront : vLitBack);
    outColour = vec4(mix(colour, uSky, vFog), base.a);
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

unsigned CompileShader(GLenum type, const char* source, const char* label) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
        Log::Error("Render: {} shader does not compile: {}", label, info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned LinkProgram(const char* vertex, const char* fragment, const char* label) {
    const unsigned vs = CompileShader(GL_VERTEX_SHADER, vertex, label);
    const unsigned fs = CompileShader(GL_FRAGMENT_SHADER, fragment, label);
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof(info), nullptr, info);
        Log::Error("Render: {} program does not link: {}", label, info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GLint U(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

// Streams data into a buffer, orphaning the old storage so the driver need not wait for the GPU.
void Stream(GLenum target, unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = bytes + bytes / 2;
    }
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GlRenderer::~GlRenderer() {
    Shutdown();
}

bool GlRenderer::Init() {
    if (ready_) return true;
    if (SDL_GL_GetCurrentContext() == nullptr) {
        Log::Error("Render: GL renderer needs a current OpenGL context (open the window first)");
        return false;
    }
    if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        Log::Error("Render: OpenGL ES 3.0 is needed, the context offers {} {}.{}",
                   epoxy_is_desktop_gl() ? "OpenGL" : "OpenGL ES", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        return false;
    }
    meshProgram_ = LinkProgram(kMeshVertex, kMeshFragment, "mesh");
    overlayProgram_ = LinkProgram(kOverlayVertex, kOverlayFragment, "overlay");
    if (meshProgram_ == 0 || overlayProgram_ == 0) {
        Shutdown();
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          Offset(offsetof(OverlayVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                          Offset(offsetof(OverlayVertex, corner)));

    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (const MeshId id : {Meshes::Cube, Meshes::Sphere, Meshes::Capsule, Meshes::Plane, Meshes::Cylinder})
        AddMesh(MeshData::Builtin(id), id);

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
        if (meshProgram_ != 0) glDeleteProgram(meshProgram_);
        if (overlayProgram_ != 0) glDeleteProgram(overlayProgram_);
    }
    meshes_.clear();
    textures_.clear();
    whiteTexture_ = instanceBuffer_ = overlayBuffer_ = overlayVao_ = meshProgram_ = overlayProgram_ = 0;
    instanceCapacity_ = overlayCapacity_ = 0;
    ready_ = false;
}

MeshId GlRenderer::AddMesh(const MeshData& mesh, MeshId id) {
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, colour)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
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
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + row * y, row, flipped.data() + row * (height - 1 - y));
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
            Log::Warning("Render: viewport {}x{} is empty, nothing drawn", frame.viewportSize.x,
                         frame.viewportSize.y);
        warnedEmptyViewport_ = true;
        return;
    }
    ++stats_.frames;
    stats_.batches = static_cast<int>(frame.batches.size());
    lastSize_ = frame.viewportSize;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.viewportSize.x, frame.viewportSize.y);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(frame.skyColour.r, frame.skyColour.g, frame.skyColour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Left-handed meshes wind clockwise seen from the front.
    glFrontFace(GL_CW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    plan_.Build(
        frame, [this](MeshId mesh) { return meshes_.contains(mesh); }, true);
    stats_.instances = static_cast<int>(plan_.instanceCount);
    if (!plan_.instances.empty())
        Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, plan_.instances.data(),
               plan_.instances.size() * sizeof(InstanceData));

    DrawGroups(frame, false);
    BuildLines(frame);
    glEnable(GL_BLEND);
    DrawOverlay(frame, false);
    DrawGroups(frame, true);
    glDepthMask(GL_FALSE);
    BuildParticles(frame);
    DrawOverlay(frame, true);
    stats_.lines = static_cast<int>(frame.lines.size());
    stats_.particles = static_cast<int>(frame.particles.size());

    RestoreState();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::Warning("Render: GL error 0x{:x} during frame {}", error, stats_.frames);
}

void GlRenderer::DrawGroups(const RenderFrame& frame, bool blended) {
    bool programSet = false;
    for (const DrawGroup& group : plan_.groups) {
        if (group.blended != blended || group.instanceCount == 0) continue;
        if (!programSet) {
            programSet = true;
            glUseProgram(meshProgram_);
            SetSceneUniforms(meshProgram_, frame);
            glm::vec3 light = frame.lightDirection;
            light = glm::dot(light, light) > 1e-12f ? glm::normalize(light) : glm::vec3(0, -1, 0);
            glUniform3fv(U(meshProgram_, "uLightDirection"), 1, glm::value_ptr(light));
            glUniform3fv(U(meshProgram_, "uLightColour"), 1, glm::value_ptr(frame.lightColour));
            glUniform3fv(U(meshProgram_, "uAmbient"), 1, glm::value_ptr(frame.ambientColour));
            glUniform1i(U(meshProgram_, "uTexture"), 0);
            glActiveTexture(GL_TEXTURE0);
            glDepthMask(blended ? GL_FALSE : GL_TRUE);
        }
        const Material& material = group.material;
        glUniform4fv(U(meshProgram_, "uMaterialColour"), 1, glm::value_ptr(material.colour));
        glUniform2fv(U(meshProgram_, "uUvOffset"), 1, glm::value_ptr(material.uvOffset));
        glUniform2fv(U(meshProgram_, "uUvScale"), 1, glm::value_ptr(material.uvScale));
        glUniform1i(U(meshProgram_, "uUnlit"), material.unlit ? 1 : 0);
        unsigned texture = whiteTexture_;
        if (material.texture != 0) {
            const auto it = textures_.find(material.texture);
            if (it != textures_.end()) texture = it->second;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        if (material.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);

        const GpuMesh& mesh = meshes_.at(group.mesh);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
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
}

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
        overlay_.insert(overlay_.end(), {a, b, c, a, c, d});
    }
}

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
    const glm::vec3 sky(frame.skyColour);
    glUniform3fv(U(program, "uSky"), 1, glm::value_ptr(sky));
    glUniform3f(U(program, "uFog"), frame.fog.enabled ? 1.0f : 0.0f, frame.fog.start, frame.fog.end);
}

void GlRenderer::DrawOverlay(const RenderFrame& frame, bool round) {
    const std::vector<OverlayVertex>& vertices = overlay_;
    if (vertices.empty()) return;
    glUseProgram(overlayProgram_);
    SetSceneUniforms(overlayProgram_, frame);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(overlayVao_);
    Stream(GL_ARRAY_BUFFER, overlayBuffer_, overlayCapacity_, vertices.data(),
           vertices.size() * sizeof(OverlayVertex));
    glUniform1i(U(overlayProgram_, "uRound"), round ? 1 : 0);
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
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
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
