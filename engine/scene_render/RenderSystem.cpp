#include "engine/scene_render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ShadowView.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/LineRenderer.h"
#include "engine/scene_render/MeshRenderer.h"

namespace engine {

namespace {

template <class T>
void AddTo(std::vector<T*>& list, T& item) {
    // A registered item already has an index, so adding it twice changes nothing.
    if (item.registryIndex != T::npos) return;
    item.registryIndex = list.size();
    list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    const std::size_t i = item.registryIndex;
    // Ignores an item that is not registered, or whose index does not lead back to it in this
    // list.
    if (i == T::npos || i >= list.size() || list[i] != &item) return;
    // The last item fills the hole, so removal takes constant time but changes the order: taking A
    // from A, B, C leaves C, B.
    list[i] = list.back();
    list[i]->registryIndex = i;
    list.pop_back();
    // Must come after the index update above, which writes to this same item when it was the last
    // one.
    item.registryIndex = T::npos;
}

// A box in world space by its centre and half its size.
struct WorldBox {
    glm::vec3 centre, half;
};

WorldBox WorldBoxOf(const glm::mat4& model, const glm::vec3& low, const glm::vec3& high) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4((low + high) * 0.5f, 1.0f));
    const glm::vec3 size = (high - low) * 0.5f;
    glm::vec3 half(0.0f);
    for (int column = 0; column < 3; ++column) half += glm::abs(glm::vec3(model[column])) * size[column];
    return {centre, half};
}

// The six planes (inside where n.p + d >= 0) of a view-projection's clip volume.
using ClipPlanes = std::array<glm::vec4, 6>;

ClipPlanes ClipPlanesOf(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    return {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool BoxInsideClip(const ClipPlanes& planes, const WorldBox& box) {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        if (glm::dot(n, box.centre) + glm::dot(glm::abs(n), box.half) + p.w < 0.0f) return false;
    }
    return true;
}

// Whether every line from the box's corners toward `from` (an eye when `point`, else the way to the
// sun) passes through the slab: the box lies wholly on the slab's far side and its outline, carried
// along those lines onto the slab's near face, falls inside that face. Both are convex, so the
// corners decide.
bool HiddenBySlab(const RenderSystem::Occluder& slab, const WorldBox& box, const glm::vec3& from, bool point) {
    const float boxLow = box.centre.y - box.half.y, boxHigh = box.centre.y + box.half.y;
    const float fromY = point ? from.y : (from.y > 0.0f ? 1e30f : -1e30f);
    float plane = 0.0f;
    if (fromY > slab.high.y && boxHigh < slab.low.y) plane = slab.low.y;
    else if (fromY < slab.low.y && boxLow > slab.high.y) plane = slab.high.y;
    else return false;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 q =
            box.centre + glm::vec3((corner & 1) ? box.half.x : -box.half.x, (corner & 2) ? box.half.y : -box.half.y,
                                   (corner & 4) ? box.half.z : -box.half.z);
        glm::vec3 at;
        if (point) {
            at = from + (q - from) * ((from.y - plane) / (from.y - q.y));
        } else {
            at = q + from * ((plane - q.y) / from.y);
        }
        if (at.x < slab.low.x || at.x > slab.high.x || at.z < slab.low.z || at.z > slab.high.z) return false;
    }
    return true;
}

}  // namespace

std::size_t RenderSystem::KeyHash::operator()(const Key& key) const { return key.material.Hash() * 31u + key.mesh; }

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // Components that outlive the module must not reach back into it.
    for (auto* m : meshes_) m->registryIndex = MeshRenderer::npos;
    // Resetting the index also lets the component register with a later RenderSystem, since AddTo
    // skips anything that still has one.
    for (auto* l : lines_) l->registryIndex = LineRenderer::npos;
    for (auto* b : bursts_) b->registryIndex = ParticleBurst::npos;
    if (renderer_) renderer_->Shutdown();
}

bool RenderSystem::SetRenderer(std::unique_ptr<IRenderer> renderer, bool initialise) {
    models_.clear();
    modelMeshes_.clear();
    bounds_.clear();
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
    // Nothing is cached in this case, so the same name can still be built once a renderer is set.
    if (!renderer_) return Meshes::None;
    // The name alone decides: `build` is not called for a known name, even if it would now give
    // another mesh.
    if (const auto it = models_.find(name); it != models_.end()) return it->second;
    MeshData mesh = build ? build() : MeshData{};
    const MeshId id = mesh.indices.empty() ? Meshes::None : renderer_->UploadMesh(mesh);
    if (id == Meshes::None) Log::Warning("RenderSystem: model '{}' has no triangles; it is not drawn", name);
    // A failure is remembered too, so an empty model is built and warned about once, not at each
    // call.
    models_.emplace(name, id);
    if (id != Meshes::None) modelMeshes_.emplace(id, std::move(mesh));
    return id;
}

const MeshData* RenderSystem::MeshOf(MeshId mesh) {
    if (const auto it = modelMeshes_.find(mesh); it != modelMeshes_.end()) return &it->second;
    // Ids from 1 to 15 are tried as built-ins; from 16 up a mesh is known only if Model stored it.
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
    // The counter only goes up, so an id is not handed out again after its provider is removed.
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
    // Cameras have no registry index, so the list itself is searched for duplicates.
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
// This erase keeps the order, unlike RemoveFrom; the front camera is the one drawn from, so order
// matters here.
void RenderSystem::Remove(CameraView& c) { std::erase(cameras_, &c); }

// Finds or creates the batch for a key. batchColoured_ grows in step with the batches, so one
// index serves both. Callers should hold on to the index, as a later push_back can move the
// batches and leave the reference dangling.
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
    // Copies unless the caller passed the system's own frame.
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
    occluders.clear();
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
        IndexOwnBatches(frame, frame.batches.size());
    }
    ownBatchCount_ = frame.batches.size();

    frame.lines.clear();
    for (LineRenderer* l : lines_) l->AppendSegments(frame.lines);
    frame.particles.clear();
    for (ParticleBurst* b : bursts_) b->Pool().Append(frame.particles);
    freeParticles_.Append(frame.particles);

    for (auto& p : providers_)
        if (p.second) p.second(frame);
    Cull(frame);
}

const RenderSystem::Bounds& RenderSystem::BoundsOf(MeshId mesh) {
    if (const auto it = bounds_.find(mesh); it != bounds_.end()) return it->second;
    Bounds bounds;
    if (const MeshData* data = MeshOf(mesh); data && !data->vertices.empty()) {
        bounds.low = bounds.high = data->vertices.front().position;
        for (const MeshVertex& v : data->vertices) {
            bounds.low = glm::min(bounds.low, v.position);
            bounds.high = glm::max(bounds.high, v.position);
        }
        bounds.known = true;
    }
    return bounds_.emplace(mesh, bounds).first->second;
}

void RenderSystem::Cull(RenderFrame& frame) {
    cull_ = {};
    const float aspect = frame.viewportSize.y > 0
                             ? static_cast<float>(frame.viewportSize.x) / static_cast<float>(frame.viewportSize.y)
                             : 1.0f;
    const ClipPlanes view = ClipPlanesOf(frame.camera.ViewProjection(aspect));
    const glm::vec3 eye = frame.camera.EyePosition();
    // The sun's shadow map as the renderer lays it: a square of the shadow's radius around its
    // centre seen along the light, deep enough for whatever stands in the light before it. A texel's
    // width and the edges' softness more on every side, so nothing at the rim goes missing.
    const bool shadowed = frame.shadow.enabled && frame.shadow.radius > 0.0f;
    glm::vec3 light = frame.lightDirection;
    light = glm::dot(light, light) > 1e-12f ? glm::normalize(light) : glm::vec3(0, -1, 0);
    ClipPlanes sun{};
    if (shadowed) {
        const ShadowView view = ShadowView::Of(frame);
        sun = ClipPlanesOf(view.ViewProjection(0.02f * view.radius + 0.5f, 1.0f));
    }
    for (InstanceBatch& batch : frame.batches) {
        const Bounds& bounds = BoundsOf(batch.mesh);
        if (!culling || !bounds.known) {
            cull_.kept += batch.transforms.size();
            continue;
        }
        const Material& m = batch.material;
        const bool casts = shadowed && m.castsShadow && !m.unlit && !m.water && m.colour.a >= 1.0f;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < batch.transforms.size(); ++i) {
            const WorldBox box = WorldBoxOf(batch.transforms[i], bounds.low, bounds.high);
            auto hidden = [&](const glm::vec3& from, bool point) {
                return std::any_of(occluders.begin(), occluders.end(),
                                   [&](const Occluder& o) { return HiddenBySlab(o, box, from, point); });
            };
            const bool seen = BoxInsideClip(view, box) && !hidden(eye, true);
            if (!seen && !(casts && BoxInsideClip(sun, box) && !hidden(-light, false))) continue;
            if (kept != i) {
                batch.transforms[kept] = batch.transforms[i];
                if (i < batch.colours.size()) batch.colours[kept] = batch.colours[i];
            }
            ++kept;
        }
        cull_.culled += batch.transforms.size() - kept;
        cull_.kept += kept;
        batch.transforms.resize(kept);
        if (!batch.colours.empty()) batch.colours.resize(std::min(batch.colours.size(), kept));
    }
    // A batch left with nothing goes, so the renderer never sees an empty one; ours are indexed anew.
    std::size_t own = 0;
    for (std::size_t i = 0; i < ownBatchCount_; ++i)
        if (!frame.batches[i].transforms.empty()) ++own;
    if (std::any_of(frame.batches.begin(), frame.batches.end(),
                    [](const InstanceBatch& b) { return b.transforms.empty(); })) {
        std::erase_if(frame.batches, [](const InstanceBatch& b) { return b.transforms.empty(); });
        IndexOwnBatches(frame, own);
    }
}

void RenderSystem::IndexOwnBatches(const RenderFrame& frame, std::size_t count) {
    batchIndex_.clear();
    batchColoured_.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        batchIndex_.emplace(Key{frame.batches[i].mesh, frame.batches[i].material}, i);
        batchColoured_[i] = !frame.batches[i].colours.empty();
    }
    ownBatchCount_ = count;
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
