// RenderSystem: the runtime module that draws the loaded scenes. Each frame (Render phase, before the
// UI) it steps the particles, gathers every enabled MeshRenderer, LineRenderer and ParticleBurst into
// one RenderFrame, batched by (mesh, material) so thousands of shards cost a few draw calls, takes the
// eye from the first enabled CameraView, lets frame providers add their own drawing, leaves out every
// mesh instance that can neither be seen nor cast a shadow on what is seen (outside the view and the
// sun's shadow map, or hidden behind an opaque slab), and hands the frame to its IRenderer. Reached as
// Runtime::Current().Module<RenderSystem>().
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene_render/ParticleBurst.h"

namespace engine {

class MeshRenderer;
class LineRenderer;
class CameraView;

class RenderSystem : public RuntimeModule {
public:
    using FrameProvider = std::function<void(RenderFrame& frame)>;

    RenderSystem();
    ~RenderSystem() override;

    // Draws before the UI module.
    int Order() const override { return -10; }
    void Render() override;

    // Takes the renderer; with initialise, Init() is called on it first and a renderer that fails is
    // replaced by a NullRenderer (logged). Returns whether the given renderer is the one in use.
    bool SetRenderer(std::unique_ptr<IRenderer> renderer, bool initialise = true);
    IRenderer* Renderer() const { return renderer_.get(); }
    // Drawable size in pixels; the app sets it on every resize.
    void SetViewportSize(int width, int height);
    glm::ivec2 ViewportSize() const { return viewport_; }
    // PNG of the last frame; false (logged) without a renderer or when nothing was drawn.
    bool SaveScreenshot(const std::string& path);
    RenderStats Stats() const;

    // Gathers the scene as Render would and copies the result into `frame` unless it is LastFrame()
    // (tests and benchmarks call it directly).
    void Gather(RenderFrame& frame);
    // The frame drawn last.
    const RenderFrame& LastFrame() const { return frame_; }
    // Whether Render gathers even without a renderer (off: headless runs pay nothing for drawing).
    bool gatherWithoutRenderer = false;
    // Off: frames are stepped (particles age) but neither gathered nor drawn, for runs that only
    // look at their last frames.
    bool drawing = true;

    // Extra drawing appended after the components each frame (stick figures, per-frame passes).
    int AddFrameProvider(FrameProvider provider);
    void RemoveFrameProvider(int id);

    // A model made once per renderer: the first call for a name builds it and uploads it, later calls
    // give the same mesh. Without a renderer (headless) nothing is built and Meshes::None comes back,
    // so a MeshRenderer showing it costs nothing. Setting a new renderer forgets every model, so
    // scenes are built after the renderer is set (the app does so).
    MeshId Model(const std::string& name, const std::function<MeshData()>& build);
    // The CPU copy of a model or built-in mesh, for checks and picking; null for unknown ids.
    const MeshData* MeshOf(MeshId mesh);

    // A burst at a world point, owned by the system (no object needed).
    void Burst(const glm::vec3& position, const BurstSettings& settings);
    std::size_t FreeParticleCount() const { return freeParticles_.Alive(); }

    // The camera frames are drawn from (the first enabled), or null.
    CameraView* MainCameraView() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    // The eye of the last gathered frame and world-to-screen through it (y from the bottom edge).
    const Camera& CurrentCamera() const { return frame_.camera; }
    ScreenPoint WorldToScreen(const glm::vec3& point) const;

    // Look of the whole frame.
    glm::vec4 skyColour{0.52f, 0.76f, 0.95f, 1.0f};
    glm::vec3 lightDirection{0.35f, -1.0f, 0.45f};
    glm::vec3 lightColour{1.0f};
    glm::vec3 ambientColour{0.4f};
    glm::vec3 groundAmbient{-1.0f};  // negative: the same as ambientColour
    glm::vec4 skyHorizon{0.0f};      // alpha 0: one-colour sky
    FogSettings fog;
    ShadowSettings shadow;
    // The lamps that may light the frame; the renderer lights with the ones nearest the view.
    std::vector<PointLight> lamps;

    // An opaque level slab of the world, a box (the ground under an island's grass): what lies
    // wholly on its far side, seen from the eye or from the sun, is left out of the frame. Frame
    // providers set them for the frame they draw; every frame starts with none.
    struct Occluder {
        glm::vec3 low, high;
    };
    std::vector<Occluder> occluders;
    // Off: every instance goes to the renderer, seen or not.
    bool culling = true;
    // The mesh instances the last gathered frame handed on and the ones it left out.
    struct CullCounts {
        std::size_t kept = 0, culled = 0;
    };
    CullCounts LastCull() const { return cull_; }

    // Registration from the components' OnEnable / OnDisable.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(LineRenderer& line);
    void Remove(LineRenderer& line);
    void Add(ParticleBurst& burst);
    void Remove(ParticleBurst& burst);
    void Add(CameraView& camera);
    void Remove(CameraView& camera);
    std::size_t MeshRendererCount() const { return meshes_.size(); }
    std::size_t LineRendererCount() const { return lines_.size(); }

private:
    struct Key {
        MeshId mesh;
        Material material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    InstanceBatch& BatchFor(RenderFrame& frame, const Key& key, std::size_t& index);
    void GatherFrame();
    void Cull(RenderFrame& frame);
    void IndexOwnBatches(const RenderFrame& frame, std::size_t count);
    struct Bounds {
        glm::vec3 low{0.0f}, high{0.0f};
        bool known = false;
    };
    const Bounds& BoundsOf(MeshId mesh);

    std::unique_ptr<IRenderer> renderer_;
    std::unordered_map<std::string, MeshId> models_;
    std::unordered_map<MeshId, MeshData> modelMeshes_;
    glm::ivec2 viewport_{1280, 720};
    RenderFrame frame_;
    std::unordered_map<Key, std::size_t, KeyHash> batchIndex_;
    std::vector<bool> batchColoured_;
    std::size_t ownBatchCount_ = 0;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleBurst*> bursts_;
    std::vector<CameraView*> cameras_;
    std::vector<std::pair<int, FrameProvider>> providers_;
    int nextProvider_ = 0;
    ParticlePool freeParticles_;
    Rng rng_{0x5eedULL};
    bool warnedNoRenderer_ = false;
    std::unordered_map<MeshId, Bounds> bounds_;
    CullCounts cull_;
};

}  // namespace engine
