// GlRenderer: the OpenGL ES 3.0 renderer (GLSL ES 3.00, through libepoxy) for windowed runs and display
// tests; the API phones run, and the one the desktop window asks for too. A frame is the sun's shadow
// map (when the frame asks for one), the opaque groups nearest first (by their boxes), the sky where
// nothing else is, lines, the blended groups and the particles; each pass leaves out the instances
// that lie wholly outside its view.
// Owned by the app next to the Window whose context must be current for Init, Render and the rest.
//
// GL state after Render, so the UI pass can draw straight after: viewport = (0, 0, frame size);
// depth test, face culling, blending and scissor off; depth mask on; front face back to GL_CCW;
// blend func SRC_ALPHA / ONE_MINUS_SRC_ALPHA; no program, VAO, array buffer or framebuffer
// other than the default bound; texture unit 0 active with no texture bound.
#pragma once

#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawPlan.h"
#include "engine/render/GlFragmentCounter.h"
#include "engine/render/IRenderer.h"
#include "engine/render/MeshData.h"

namespace engine {

class GlRenderer final : public IRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool Init() override;
    void Shutdown() override;
    const char* Name() const override { return "gl"; }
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

    // Draws `frame` off screen counting, for each pixel, the fragments that pass the depth test
    // (the ones the rasteriser shades), and gives their mean per screen pixel; the window's
    // picture is left alone. Negative when it cannot count (no GL, empty viewport).
    double FragmentsPerPixel(const RenderFrame& frame);

private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        glm::vec3 low{0.0f};  // the corners' bounds, in the mesh's own space
        glm::vec3 high{0.0f};
    };
    struct OverlayVertex {
        glm::vec3 position;
        glm::vec4 colour;
        glm::vec2 corner;  // -1..1 across a particle, for the round cut-out
    };

    MeshId AddMesh(const MeshData& mesh, MeshId id);
    void DrawScene(const RenderFrame& frame);
    void DrawShadowMap(const RenderFrame& frame);
    void DrawSky(const RenderFrame& frame);
    void DrawGroups(const RenderFrame& frame, bool blended);
    void DrawInstances(const DrawGroup& group);
    // With an eye, the pass's opaque groups are put nearest first too.
    void CullTo(const glm::mat4& viewProjection, const glm::vec3* eye);
    void DrawOverlay(const RenderFrame& frame, bool round);
    void SetLightUniforms(unsigned program, const RenderFrame& frame);
    void SetSceneUniforms(unsigned program, const RenderFrame& frame);
    void BuildLines(const RenderFrame& frame);
    void BuildParticles(const RenderFrame& frame);
    void RestoreState();

    bool ready_ = false;
    static constexpr int kMeshLooks = 4;          // plain, shadowed, water, textured
    unsigned meshPrograms_[kMeshLooks * 2] = {};  // by look, one-sided then two-sided
    unsigned meshProgram_ = 0;
    unsigned overlayProgram_ = 0;
    unsigned shadowProgram_ = 0;
    unsigned skyProgram_ = 0;
    unsigned countMeshProgram_ = 0;
    unsigned countOverlayProgram_ = 0;
    unsigned countSkyProgram_ = 0;
    bool counting_ = false;  // FragmentsPerPixel's pass: the count programs stand in
    unsigned skyVao_ = 0;
    unsigned shadowTexture_ = 0;
    unsigned shadowFramebuffer_ = 0;
    glm::mat4 shadowMatrix_{0.0f};  // world to shadow-map texture space
    bool shadowOn_ = false;
    GlFragmentCounter counter_;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // bytes
    unsigned overlayVao_ = 0;
    unsigned overlayBuffer_ = 0;
    std::size_t overlayCapacity_ = 0;  // bytes
    unsigned whiteTexture_ = 0;
    std::unordered_map<MeshId, GpuMesh> meshes_;
    std::unordered_map<TextureId, unsigned> textures_;
    MeshId nextMesh_ = Meshes::FirstUser;
    TextureId nextTexture_ = 1;
    DrawPlan plan_;
    // The plan's groups as one pass draws them: only the instances inside its view, packed anew.
    std::vector<DrawGroup> passGroups_;
    std::vector<InstanceData> passInstances_;
    std::vector<float> nearest_;  // by pass group: how near the eye its nearest instance's box comes
    std::vector<OverlayVertex> overlay_;
    RenderStats stats_;
    glm::ivec2 lastSize_{0, 0};
    bool warnedEmptyViewport_ = false;
};

}  // namespace engine
