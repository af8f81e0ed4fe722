// NullRenderer: the headless renderer. Validates and counts what a frame would draw; draws nothing.
// Owned by the app in headless runs and by tests.
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/render/DrawPlan.h"
#include "engine/render/IRenderer.h"

namespace engine {

class NullRenderer final : public IRenderer {
public:
    bool Init() override;
    void Shutdown() override;
    const char* Name() const override { return "null"; }
    void Render(const RenderFrame& frame) override;
    using IRenderer::UploadMesh;
    MeshId UploadMesh(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                      std::span<const std::uint32_t> indices, std::span<const glm::vec2> uvs) override;
    MeshId UploadMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId mesh) override;
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
    void DestroyTexture(TextureId texture) override;
    bool ReadPixels(PixelImage& out) override;
    RenderStats Stats() const override { return stats_; }

    std::size_t MeshCount() const { return meshTriangles_.size(); }
    std::size_t TextureCount() const { return textures_.size(); }
    // Triangles the last frame would have drawn.
    std::size_t LastFrameTriangles() const { return triangles_; }

private:
    bool MeshKnown(MeshId mesh) const { return meshTriangles_.contains(mesh); }

    RenderStats stats_;
    DrawPlan plan_;
    std::unordered_map<MeshId, std::size_t> meshTriangles_;
    std::unordered_set<TextureId> textures_;
    MeshId nextMesh_ = Meshes::FirstUser;
    TextureId nextTexture_ = 1;
    std::size_t triangles_ = 0;
};

}  // namespace engine
