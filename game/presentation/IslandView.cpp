#include "game/presentation/IslandView.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "game/mining/ShardRenderer.h"
#include "game/mining/MinerAnimator.h"

namespace game {

namespace {

engine::MeshRenderer& AddBox(engine::GameObject& parent, const std::string& name, engine::MeshId mesh,
                             const glm::vec3& position, const glm::vec3& scale, const glm::vec4& colour,
                             bool unlit = false) {
    auto& go = engine::GameObject::Create(name, &parent.transform());
    go.transform().SetPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.material.colour = colour;
    r.material.unlit = unlit;
    return r;
}

}  // namespace

void IslandView::BuildBackdrop(float mineDepth, float mineWidth) {
    auto& root = gameObject();
    // Sea all around, a sandy rim and the grass plate of the surface; the plate's top is y = 0.
    AddBox(root, "Sea", engine::Meshes::Plane, {0, -0.6f, 0}, {400, 1, 400}, {0.16f, 0.45f, 0.7f, 1.0f});
    AddBox(root, "Beach", engine::Meshes::Cube, {0, -0.55f, 0}, {mineWidth + 14, 1.0f, 34}, {0.86f, 0.78f, 0.55f, 1.0f});
    AddBox(root, "Surface", engine::Meshes::Cube, {0, -0.5f, 2}, {mineWidth + 8, 1.0f, 26}, {0.42f, 0.7f, 0.33f, 1.0f});
    // The mine: a dark earth body under the plate with a back wall behind the mine plane (z = 4).
    const float depth = std::max(mineDepth, 5.0f);
    AddBox(root, "MineWall", engine::Meshes::Cube, {0, -depth * 0.5f - 1.0f, 5.2f}, {mineWidth + 8, depth + 1.0f, 0.4f},
           {0.3f, 0.22f, 0.16f, 1.0f});
    AddBox(root, "MineBody", engine::Meshes::Cube, {0, -depth * 0.5f - 1.0f, 9.0f}, {mineWidth + 14, depth + 2.0f, 7.0f},
           {0.26f, 0.2f, 0.15f, 1.0f});
}

void IslandView::OnEnable() {
    engine::Ref<IslandView> self(this);
    providerId_ = engine::Runtime::Current().Module<engine::RenderSystem>().AddFrameProvider(
        [self](engine::RenderFrame& frame) {
            if (self) self->AppendTo(frame);
        });
    framesToRescan_ = 0;
}

void IslandView::OnDisable() {
    if (!engine::Runtime::HasCurrent()) return;
    if (auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>()) rs->RemoveFrameProvider(providerId_);
    providerId_ = 0;
}

void IslandView::OnGroundHit(const glm::vec3& position) {
    if (!engine::Runtime::HasCurrent()) return;
    auto* rs = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    if (!rs) return;
    engine::BurstSettings dust;
    dust.count = 10;
    dust.colour = {0.55f, 0.42f, 0.3f, 1.0f};
    dust.speed = 2.2f;
    dust.size = 0.1f;
    dust.lifetime = 0.45f;
    rs->Burst(position, dust);
}

void IslandView::Rescan() {
    shards_.clear();
    size_t objects = 0;
    for (engine::Scene* scene : engine::Runtime::Current().scenes().LoadedScenes())
        for (engine::GameObject* go : scene->AllObjects()) {
            ++objects;
            if (auto* look = go->GetComponent<ShardRenderer>()) shards_.emplace_back(look);
        }
    lastObjectCount_ = objects;
}

void IslandView::AppendTo(engine::RenderFrame& frame) {
    if (--framesToRescan_ <= 0) {
        Rescan();
        framesToRescan_ = rescanFrames;
    }
    // Every shard is a unit cube scaled by its object; colours ride per instance, so standing ground,
    // gems, falling debris and flying gems are all one draw call.
    engine::InstanceBatch batch;
    batch.mesh = engine::Meshes::Cube;
    batch.transforms.reserve(shards_.size());
    batch.colours.reserve(shards_.size());
    for (const auto& ref : shards_) {
        const ShardRenderer* look = ref.Get();
        if (!look || !look->visible) continue;
        const engine::GameObject& go = look->gameObject();
        if (!go.activeInHierarchy()) continue;
        batch.transforms.push_back(go.transform().localToWorldMatrix());
        batch.colours.push_back(look->color);
    }
    if (!batch.transforms.empty()) frame.batches.push_back(std::move(batch));
    AppendMiner(frame);
}

engine::StickFigurePose IslandView::CurrentPose() {
    engine::GameObject* p = player.Get();
    if (MinerAnimator* miner = p ? p->GetComponent<MinerAnimator>() : nullptr)
        return engine::StickFigurePose::Evaluate(MinerAnimator::PoseKindOf(miner->animator.CurrentState()),
                                                 miner->animator.NormalizedTime());
    // Without the animator: run while the miner moves, stand otherwise.
    const float dt = engine::Time::deltaTime();
    const glm::vec3 pos = p ? p->transform().position() : glm::vec3(0.0f);
    const bool moving = havePlayerPosition_ && dt > 0.0f && glm::length(pos - lastPlayerPosition_) / dt > 0.2f;
    lastPlayerPosition_ = pos;
    havePlayerPosition_ = true;
    if (moving) {
        runTime_ += dt / 0.7f;
        return engine::StickFigurePose::Evaluate(engine::StickPoseKind::Run, runTime_);
    }
    idleTime_ += dt;
    return engine::StickFigurePose::Evaluate(engine::StickPoseKind::Idle, idleTime_);
}

void IslandView::AppendMiner(engine::RenderFrame& frame) {
    engine::GameObject* p = player.Get();
    if (!p || !p->activeInHierarchy()) return;
    const engine::StickFigurePose pose = CurrentPose();
    const engine::Transform& t = p->transform();
    // The figure's feet are at the object's origin; the capsule of the body stands centred on it.
    const glm::mat4 m = t.localToWorldMatrix();
    auto world = [&](engine::StickJoint j) { return glm::vec3(m * glm::vec4(pose[j], 1.0f)); };
    for (const auto& [a, b] : engine::StickFigurePose::Bones()) {
        const bool handle = a == engine::StickJoint::PickGrip || b == engine::StickJoint::PickGrip ||
                            a == engine::StickJoint::PickTip || b == engine::StickJoint::PickTip;
        frame.lines.push_back({world(a), world(b), handle ? pickHandleColour : minerColour, limbWidth});
    }
    const float scale = std::cbrt(std::abs(glm::determinant(glm::mat3(m))));
    engine::InstanceBatch head;
    head.mesh = engine::Meshes::Sphere;
    head.material.colour = minerColour;
    head.transforms.push_back(glm::scale(glm::translate(glm::mat4(1.0f), world(engine::StickJoint::Head)),
                                         glm::vec3(engine::StickFigurePose::kHeadRadius * 2.0f * scale)));
    frame.batches.push_back(std::move(head));
    // The pick's head: a small bar across the end of the handle.
    const glm::vec3 tip = world(engine::StickJoint::PickTip);
    const glm::vec3 grip = world(engine::StickJoint::PickGrip);
    glm::vec3 along = tip - grip;
    if (glm::length(along) > 1e-4f) {
        along = glm::normalize(along);
        const glm::vec3 side = glm::normalize(glm::cross(along, t.forward()) + glm::vec3(1e-5f));
        frame.lines.push_back({tip - side * 0.22f * scale, tip + side * 0.22f * scale, pickHeadColour, 0.1f * scale});
    }
}

}  // namespace game
