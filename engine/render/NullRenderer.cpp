#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/MeshData.h"

namespace engine {

bool NullRenderer::Init() {
    // Forgets uploaded meshes as well, but nextMesh_ runs on, so their ids are not handed out
    // again.
    meshTriangles_.clear();
    for (const MeshId id : {Meshes::Cube, Meshes::Sphere, Meshes::Capsule, Meshes::Plane, Meshes::Cylinder})
        meshTriangles_[id] = MeshData::Builtin(id).TriangleCount();
    stats_ = {};
    return true;
}

void NullRenderer::Shutdown() {
    meshTriangles_.clear();
    textures_.clear();
}

void NullRenderer::Render(const RenderFrame& frame) {
    plan_.Build(
        frame, [this](MeshId mesh) { return MeshKnown(mesh); }, false);
    const int frames = stats_.frames + 1;
    stats_ = {};
    stats_.frames = frames;
    stats_.batches = static_cast<int>(frame.batches.size());
    stats_.instances = static_cast<int>(plan_.instanceCount);
    stats_.drawCalls = static_cast<int>(plan_.groups.size());
    stats_.lines = static_cast<int>(frame.lines.size());
    stats_.particles = static_cast<int>(frame.particles.size());
    // Lines and particles each go out as one draw, as in the GL renderer.
    if (!frame.lines.empty()) ++stats_.drawCalls;
    if (!frame.particles.empty()) ++stats_.drawCalls;
    triangles_ = 2 * (frame.lines.size() + frame.particles.size());
    for (const DrawGroup& group : plan_.groups) triangles_ += group.instanceCount * meshTriangles_[group.mesh];
}

MeshId NullRenderer::UploadMesh(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                                std::span<const std::uint32_t> indices, std::span<const glm::vec2> uvs) {
    MeshData mesh;
    std::string error;
    if (!MeshData::FromArrays(vertices, normals, indices, uvs, mesh, error)) {
        Log::Error("Render: UploadMesh rejected: {}", error);
        return Meshes::None;
    }
    // Taken only after the checks, so a rejected mesh uses up no id.
    const MeshId id = nextMesh_++;
    meshTriangles_[id] = mesh.TriangleCount();
    return id;
}

MeshId NullRenderer::UploadMesh(const MeshData& mesh) {
    std::string error;
    if (!mesh.Check(error)) {
        Log::Error("Render: UploadMesh rejected: {}", error);
        return Meshes::None;
    }
    const MeshId id = nextMesh_++;
    meshTriangles_[id] = mesh.TriangleCount();
    return id;
}

void NullRenderer::DestroyMesh(MeshId mesh) {
    // Built-in meshes stay; erasing an unknown id does nothing.
    if (mesh >= Meshes::FirstUser) meshTriangles_.erase(mesh);
}

TextureId NullRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) {
    // The sign tests come first because a negative size would turn huge as size_t. The cast widens
    // the product: 40000 x 40000 x 4 does not fit a 32-bit int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Render: CreateTexture rejected: {}x{} needs {} bytes, got {}", width, height,
                   static_cast<long long>(width) * height * 4, rgba.size());
        return 0;
    }
    const TextureId id = nextTexture_++;
    textures_.insert(id);
    return id;
}

void NullRenderer::DestroyTexture(TextureId texture) { textures_.erase(texture); }

bool NullRenderer::ReadPixels(PixelImage& out) {
    // Returning false also makes SaveScreenshot stop before it writes a file.
    out = PixelImage{};
    Log::Info("Render: the null renderer has no pixels; no screenshot taken");
    return false;
}

}  // namespace engine
