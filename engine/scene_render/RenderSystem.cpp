#include "engine/scene_render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/LineRenderer.h"
#include "engine/scene_render/MeshRenderer.h"

namespace engine {

namespace {

template <class T>
void AddTo(std::vector<T*>& list, T& item) {
    if (item.registryIndex != T::npos) return;
    item.registryIndex = list.size();
    list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    const std::size_t i = item.registryIndex;
    if (i == T::npos || i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->registryIndex = i;
    list.pop_back();
    item.registryIndex = T::npos;
}

}  // namespace

std::size_t RenderSystem::KeyHash::operator()(const Key& key) const { return key.material.Hash() * 31u + key.mesh; }

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // Components that outlive the module must not reach back into it.
    for (auto* m : meshes_) m->registryIndex = MeshRenderer::npos;
    for (auto* l : lines_) l->registryIndex = LineRenderer::npos;
    for (auto* b : bursts_) b->registryIndex = ParticleBurst::npos;
    if (renderer_) renderer_->Shutdown();
}

bool RenderSystem::SetRenderer(std::unique_ptr<IRenderer> renderer, bool initialise) {
    models_.clear();
    modelMeshes_.clear();
    if (renderer_) renderer_->Shutdown();
    renderer_.reset();
    warnedNoRenderer_ = false;
    if (!renderer) return false;
    if (initialise && !renderer->Init()) {
        Log::Error("RenderSystem: renderer '{}' failed to start; drawing with the null renderer", renderer->Name());
        renderer_ = std::make_unique<NullRenderer>();
        renderer_->Init();
        return false;
    }
    renderer_ = std::move(renderer);
    return true;
}

MeshId RenderSystem::Model(const std::string& name, const std::function<MeshData()>& build) {
    if (!renderer_) return Meshes::None;
    if (const auto it = models_.find(name); it != models_.end()) return it->second;
    MeshData mesh = build ? build() : MeshData{};
    const MeshId id = mesh.indices.empty() ? Meshes::None : renderer_->UploadMesh(mesh);
    if (id == Meshes::None) Log::Warning("RenderSystem: model '{}' has no triangles; it is not drawn", name);
    models_.emplace(name, id);
    if (id != Meshes::None) modelMeshes_.emplace(id, std::move(mesh));
    return id;
}

const MeshData* RenderSystem::MeshOf(MeshId mesh) {
    if (const auto it = modelMeshes_.find(mesh); it != modelMeshes_.end()) return &it->second;
    if (mesh == Meshes::None || mesh >= Meshes::FirstUser) return nullptr;
    // Built-ins are cheap to make and rarely asked for: keep them beside the models.
    MeshData data = MeshData::Builtin(mesh);
    if (data.indices.empty()) return nullptr;
    return &modelMeshes_.emplace(mesh, std::move(data)).first->second;
}

void RenderSystem::SetViewportSize(int width, int height) { viewport_ = {std::max(0, width), std::max(0, height)}; }

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::Warning("RenderSystem: no renderer, screenshot '{}' not written", path);
        return false;
    }
    if (!renderer_->SaveScreenshot(path)) {
        Log::Warning("RenderSystem: screenshot '{}' could not be written", path);
        return false;
    }
    return true;
}

RenderStats RenderSystem::Stats() const { return renderer_ ? renderer_->Stats() : RenderStats{}; }

int RenderSystem::AddFrameProvider(FrameProvider provider) {
    providers_.push_back({++nextProvider_, std::move(provider)});
    return nextProvider_;
}

void RenderSystem::RemoveFrameProvider(int id) {
    std::erase_if(providers_, [id](const auto& p) { return p.first == id; });
}

void RenderSystem::Burst(const glm::vec3& position, const BurstSettings& settings) {
    freeParticles_.Emit(position, settings, rng_);
}

ScreenPoint RenderSystem::WorldToScreen(const glm::vec3& point) const {
    return frame_.camera.WorldToScreen(point,
                                       Viewport(static_cast<float>(viewport_.x), static_cast<float>(viewport_.y)));
}

void RenderSystem::Add(MeshRenderer& r) { AddTo(meshes_, r); }
void RenderSystem::Remove(MeshRenderer& r) { RemoveFrom(meshes_, r); }
void RenderSystem::Add(LineRenderer& l) { AddTo(lines_, l); }
void RenderSystem::Remove(LineRenderer& l) { RemoveFrom(lines_, l); }
void RenderSystem::Add(ParticleBurst& b) { AddTo(bursts_, b); }
void RenderSystem::Remove(ParticleBurst& b) { RemoveFrom(bursts_, b); }
void RenderSystem::Add(CameraView& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::Remove(CameraView& c) { std::erase(cameras_, &c); }

InstanceBatch& RenderSystem::BatchFor(RenderFrame& frame, const Key& key, std::size_t& index) {
    auto it = batchIndex_.find(key);
    if (it == batchIndex_.end()) {
        it = batchIndex_.emplace(key, frame.batches.size()).first;
        InstanceBatch batch;
        batch.mesh = key.mesh;
        batch.material = key.material;
        frame.batches.push_back(std::move(batch));
        batchColoured_.push_back(false);
    }
    index = it->second;
    return frame.batches[index];
}

void RenderSystem::Gather(RenderFrame& out) {
    GatherFrame();
    if (&out != &frame_) out = frame_;
}

void RenderSystem::GatherFrame() {
    RenderFrame& frame = frame_;
    frame.viewportSize = viewport_;
    frame.skyColour = skyColour;
    frame.lightDirection = lightDirection;
    frame.lightColour = lightColour;
    frame.ambientColour = ambientColour;
    frame.groundAmbient = groundAmbient;
    frame.skyHorizon = skyHorizon;
    frame.fog = fog;
    frame.shadow = shadow;
    frame.lamps = lamps;
    frame.time = static_cast<float>(Time::time());
    const float aspect = viewport_.y > 0 ? static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y) : 1.0f;
    frame.camera = cameras_.empty() ? Camera::LookAt({0, 8, -14}, {0, 0, 0}) : cameras_.front()->ToCamera(aspect);

    // Our batches stay at the front between frames so their vectors keep their capacity; the ones
    // frame providers added last time go.
    frame.batches.resize(ownBatchCount_);
    for (InstanceBatch& b : frame.batches) {
        b.transforms.clear();
        b.colours.clear();
    }
    std::fill(batchColoured_.begin(), batchColoured_.end(), false);

    bool haveKey = false;
    Key currentKey{Meshes::None, {}};
    std::size_t index = 0;
    for (MeshRenderer* r : meshes_) {
        if (r->mesh == Meshes::None) continue;
        // Neighbouring renderers (a block's shards) usually share their key: skip the hash then.
        if (!haveKey || r->mesh != currentKey.mesh || !(r->material == currentKey.material)) {
            currentKey = Key{r->mesh, r->material};
            BatchFor(frame, currentKey, index);
            haveKey = true;
        }
        InstanceBatch& batch = frame.batches[index];
        batch.transforms.push_back(r->WorldMatrix());
        if (r->hasColour && !batchColoured_[index]) {
            batchColoured_[index] = true;
            batch.colours.assign(batch.transforms.size() - 1, glm::vec4(1.0f));
        }
        if (batchColoured_[index]) batch.colours.push_back(r->hasColour ? r->colour : glm::vec4(1.0f));
    }

    // Batches nobody used this frame go, so the renderer never sees empty ones.
    const bool anyEmpty = std::any_of(frame.batches.begin(), frame.batches.end(),
                                      [](const InstanceBatch& b) { return b.transforms.empty(); });
    if (anyEmpty) {
        std::erase_if(frame.batches, [](const InstanceBatch& b) { return b.transforms.empty(); });
        batchIndex_.clear();
        batchColoured_.assign(frame.batches.size(), false);
        for (std::size_t i = 0; i < frame.batches.size(); ++i) {
            batchIndex_.emplace(Key{frame.batches[i].mesh, frame.batches[i].material}, i);
            batchColoured_[i] = !frame.batches[i].colours.empty();
        }
    }
    ownBatchCount_ = frame.batches.size();

    frame.lines.clear();
    for (LineRenderer* l : lines_) l->AppendSegments(frame.lines);
    frame.particles.clear();
    for (ParticleBurst* b : bursts_) b->Pool().Append(frame.particles);
    freeParticles_.Append(frame.particles);

    for (auto& p : providers_)
        if (p.second) p.second(frame);
}

void RenderSystem::Render() {
    const float dt = Time::deltaTime();
    freeParticles_.Step(dt);
    for (ParticleBurst* b : bursts_) b->Pool().Step(dt);
    if (!drawing) {
        // A frame stepped but not drawn still places what follows the world on the screen (a pump's
        // panel, the guide's hand) where the drawn frames after it will show them.
        frame_.viewportSize = viewport_;
        const float aspect = viewport_.y > 0 ? static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y) : 1.0f;
        if (!cameras_.empty()) frame_.camera = cameras_.front()->ToCamera(aspect);
        return;
    }
    if (!renderer_ && !gatherWithoutRenderer) {
        if (!warnedNoRenderer_) {
            Log::Info("RenderSystem: no renderer set, frames are not drawn");
            warnedNoRenderer_ = true;
        }
        return;
    }
    GatherFrame();
    if (renderer_) renderer_->Render(frame_);
}

}  // namespace engine
