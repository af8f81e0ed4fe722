#include "game/mining/GroundCluster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/EventManager.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/MiningLayers.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/Vibration.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace game {

void GroundCluster::Initialize(LevelController&) { ReworkClusters(); }

namespace {

// A block tilted about z is laid out level, its shards kept where they stand in the world; false
// (logged) when an inactive shard would be lost to it.
bool LevelTheTilt(engine::GameObject& block) {
    engine::Transform& self = block.transform();
    const glm::vec3 euler = self.eulerAngles();
    if (euler.z == 0.0f) return true;
    std::vector<std::pair<glm::vec3, glm::quat>> poses;
    for (engine::Transform* child : self.children()) {
        if (!child->gameObject().activeSelf()) {
            engine::Log::Warning("GroundCluster {}: an inactive shard under a tilted block; layout skipped",
                                 block.name());
            return false;
        }
        poses.emplace_back(child->position(), child->rotation());
    }
    self.SetEulerAngles(glm::vec3(euler.x, euler.y, 0.0f));
    for (size_t i = 0; i < self.children().size(); ++i)
        self.children()[i]->SetPositionAndRotation(poses[i].first, poses[i].second);
    return true;
}

// The block's trigger (the first box on it) and its solid twin (the second), made when missing,
// and the kinematic body that carries them.
std::pair<engine::BoxCollider*, engine::BoxCollider*> TriggerAndSolid(engine::GameObject& block) {
    engine::BoxCollider* trigger = nullptr;
    engine::BoxCollider* solid = nullptr;
    for (auto* b : block.GetComponents<engine::BoxCollider>()) {
        if (b->isTrigger() && !trigger) trigger = b;
        else if (!b->isTrigger() && !solid) solid = b;
    }
    if (!trigger) {
        trigger = &block.AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
    }
    if (!solid) solid = &block.AddComponent<engine::BoxCollider>();
    if (!block.GetComponent<engine::Rigidbody>()) {
        auto& body = block.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
    }
    return {trigger, solid};
}

}  // namespace

void GroundCluster::ReworkClusters() {
    if (!LevelTheTilt(gameObject())) return;
    std::vector<ShardRenderer*> renderers;
    for (engine::Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* r = child->gameObject().GetComponent<ShardRenderer>()) renderers.push_back(r);
    }
    const auto [trigger, solid] = TriggerAndSolid(gameObject());
    Collider = engine::Ref<engine::BoxCollider>(trigger);
    SolidCollider = engine::Ref<engine::BoxCollider>(solid);

    shards.clear();
    CenterPosition = glm::vec3(0.0f);
    std::stable_sort(renderers.begin(), renderers.end(), [](ShardRenderer* a, ShardRenderer* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    if (renderers.empty()) {
        engine::Log::Warning("GroundCluster {}: no shards; the block is ended", gameObject().name());
        colliderHeight = 0.0f;
        RecalculateCollider();
        return;
    }
    auto byY = renderers;
    std::stable_sort(byY.begin(), byY.end(), [](ShardRenderer* a, ShardRenderer* b) {
        return a->transform().position().y < b->transform().position().y;
    });
    colliderHeight = byY.back()->transform().position().y - byY.front()->transform().position().y;

    for (size_t i = 0; i < renderers.size(); ++i) {
        ShardRenderer* r = renderers[i];
        ShardOfGround* shard = r->gameObject().GetComponent<ShardOfGround>();
        if (!shard) shard = &r->gameObject().AddComponent<ShardOfGround>();
        if (!shard->Rigidbody)
            if (auto* rb = r->gameObject().GetComponent<engine::Rigidbody>())
                shard->Rigidbody = engine::Ref<engine::Rigidbody>(rb);
        if (auto* rb = shard->Rigidbody.Get()) rb->SetIsKinematic(true);
        shard->Mesh = engine::Ref<ShardRenderer>(r);
        shard->IndexInList = static_cast<int>(i);
        shards.emplace_back(shard);
        CenterPosition += r->transform().localPosition();
    }
    CenterPosition /= static_cast<float>(shards.size());
    RecalculateCollider();
    trigger->SetCenter(CenterPosition);
    solid->SetCenter(CenterPosition);
    gameObject().SetLayer(MiningLayers::Ground);
}

// Drops the given shards along with references whose shard no longer exists. The rest keep their
// order, so the list stays sorted and its ends can be used to refit the boxes.
void GroundCluster::RecalculateShards(const std::vector<ShardOfGround*>& disabledShard) {
    std::unordered_set<uint64_t> gone;
    for (const ShardOfGround* s : disabledShard)
        if (s) gone.insert(s->InstanceId());
    std::erase_if(shards, [&](const engine::Ref<ShardOfGround>& r) {
        const ShardOfGround* s = r.Get();
        return !s || gone.count(s->InstanceId()) > 0;
    });
    RecalculateCollider();
}

void GroundCluster::RecalculateCollider() {
    engine::BoxCollider* trigger = Collider.Get();
    engine::BoxCollider* solid = SolidCollider.Get();
    if (shards.empty()) {
        // The flag makes the ending happen once, however often an empty block is recalculated.
        if (!ended_) {
            ended_ = true;
            if (trigger) trigger->SetEnabled(false);
            if (solid) solid->SetEnabled(false);
            if (gameObject().activeInHierarchy()) StartCoroutine(EndBlock(), "EndBlock");
        }
        return;
    }
    // The ends of the sorted list give the extent along the tunnel, which is local z. With ends at
    // -4.75 and 4.75 the box is 9.5 long around 0; once the two leftmost columns of 0.5 shards are
    // gone it runs from -3.75, so it is 8.5 long around 0.5.
    const float a = shards.front()->transform().localPosition().z;
    const float b = shards.back()->transform().localPosition().z;
    const glm::vec3 size(1.0f, colliderHeight, std::fabs(b - a));
    for (engine::BoxCollider* box : {trigger, solid}) {
        if (!box) continue;
        glm::vec3 c = box->center();
        c.z = (a + b) * 0.5f;
        box->SetCenter(c);
        box->SetSize(size);
    }
}

engine::Routine GroundCluster::EndBlock() {
    co_await engine::WaitRealSeconds{kEndDelaySeconds};
    gameObject().SetActive(false);
}

void GroundCluster::SetHealth(double health) {
    for (auto& r : shards)
        if (ShardOfGround* s = r.Get()) s->Health = health;
}

void GroundCluster::Start() {
    // The handler holds a reference and not the bare pointer, so an event that arrives after the
    // block is gone finds nothing to call.
    engine::Ref<GroundCluster> self(this);
    colliderEventId_ = EventManager::GroundColliderActive.Add([self](bool value) {
        if (GroundCluster* c = self.Get()) c->OnGroundColliderActive(value);
    });
    // A block laid out without shards (or restored empty) ends as soon as it runs.
    if (shards.empty() && !ended_) RecalculateCollider();
}

void GroundCluster::OnDestroy() {
    if (colliderEventId_) EventManager::GroundColliderActive.Remove(colliderEventId_);
    colliderEventId_ = 0;
}

void GroundCluster::OnGroundColliderActive(bool value) {
    // An ended block keeps its boxes off: the miner must never meet ground that is not there.
    if (ended_ || shards.empty()) return;
    if (auto* c = Collider.Get()) c->SetEnabled(value);
    if (auto* c = SolidCollider.Get()) c->SetEnabled(value);
}

void GroundCluster::OnTriggerEnter(engine::Collider& other) {
    auto* detector = other.gameObject().GetComponent<GroundDetector>();
    if (!detector) return;
    auto* sphere = dynamic_cast<engine::SphereCollider*>(&other);
    if (!sphere) sphere = other.gameObject().GetComponent<engine::SphereCollider>();
    if (!sphere) return;
    const double step = engine::Time::fixedTime();
    // Entering again within the same physics step, as can happen with several colliders, counts as
    // one strike. Only the latest detector is remembered.
    if (step == lastStrikeStep_ && detector->InstanceId() == lastStrikeDetector_) return;
    lastStrikeStep_ = step;
    lastStrikeDetector_ = detector->InstanceId();
    BeginStrike(*detector, *sphere);
}

int GroundCluster::ChooseSide(float detectorX, int millisecond) {
    const int count = static_cast<int>(shards.size());
    const int n = std::min(count, 20);
    engine::Transform& self = transform();
    const glm::vec3 boxCentre = self.position() + self.rotation() * (Collider ? Collider->center() : CenterPosition);
    lastSideLeftToRight = detectorX < boxCentre.x;
    if (n <= 0) return -1;
    const int j = ((millisecond % n) + n) % n;
    return lastSideLeftToRight ? j : count - 1 - j;
}

void GroundCluster::BeginStrike(GroundDetector& detector, engine::SphereCollider& sphere) {
    const glm::vec3 at = detector.transform().position();
    GameplaySounds::OnHittingGround(at);
    Vibration::VibrateHaptic();
    const int spot = ChooseSide(at.x, engine::WallClock::LocalNow().millisecond);
    if (spot >= 0)
        if (ShardOfGround* s = shards[static_cast<size_t>(spot)].Get())
            GroundDetector::SetPositionParticles(s->transform().position());
    isPickTrigger = true;
    // Damage is fixed as the strike begins, so a change to the detector during the swing takes
    // effect with the next one.
    const double damage = detector.Damage() * static_cast<double>(detector.Multiply());
    StartCoroutine(PickTrigger(damage, engine::Ref<engine::SphereCollider>(&sphere)), "PickTrigger");
}

// A broken shard is only queued here, because the callers are still walking the list by index.
// RemoveBroken takes it out afterwards.
void GroundCluster::Hurt(ShardOfGround& shard, double damage) {
    if (shard.TakeDamage(damage)) removableShards.push_back(&shard);
}

void GroundCluster::StrikePass(const glm::vec3& centre, float radius, double damage) {
    const int count = static_cast<int>(shards.size());
    const float radius2 = radius * radius;
    for (int k = 0; k < count; ++k) {
        const int i = lastSideLeftToRight ? k : count - 1 - k;
        ShardOfGround* s = shards[static_cast<size_t>(i)].Get();
        if (!s) continue;
        const glm::vec3 p = s->transform().position();
        // Shards half a unit or more away in depth are spared, whatever the radius.
        if (!(std::fabs(p.z - centre.z) < 0.5f)) continue;
        const glm::vec3 d = p - centre;
        const bool inside = glm::dot(d, d) < radius2;
        // Shards above the centre and within the radius sideways are hit at any height, so the
        // ground over the pick does not stay hanging. With radius 0.6 and the centre at y 1, a
        // shard at y 2.25 and 0.3 to the side is outside the sphere but still hit.
        const bool above = p.y > centre.y && std::fabs(d.x) < radius;
        if (!inside && !above) continue;
        // The insert fails for a shard already hit in this strike, so a swing lasting many frames
        // damages it once.
        if (!hurtShard.insert(s->InstanceId()).second) continue;
        Hurt(*s, damage);
    }
    RemoveBroken();
}

// Ends the strike with extra damage at the struck end, to about a fifth as many shards as were
// hurt. From the left, 12 hurt shards give a limit of 2.4, so shards 0, 1 and 2 are hit. The set
// of hurt shards is not consulted, so one of them can take damage again, and a strike that hurt
// nothing adds nothing.
void GroundCluster::FollowThrough(double damage) {
    const double h = static_cast<double>(hurtShard.size());
    const int count = static_cast<int>(shards.size());
    if (lastSideLeftToRight) {
        for (int a = 0; a < count && a < 0.2 * h; ++a)
            if (ShardOfGround* s = shards[static_cast<size_t>(a)].Get()) Hurt(*s, damage);
    } else {
        for (int i = count - 1; i >= 0 && count - 0.2 * h < i; --i)
            if (ShardOfGround* s = shards[static_cast<size_t>(i)].Get()) Hurt(*s, damage);
    }
    RemoveBroken();
}

void GroundCluster::RemoveBroken() {
    if (removableShards.empty()) return;
    // The queue is emptied before the list is rebuilt; the explicit clear is there because a
    // moved-from vector has no guaranteed content.
    const auto broken = std::move(removableShards);
    removableShards.clear();
    RecalculateShards(broken);
}

void GroundCluster::StrikeNearest(const glm::vec3& centre, float radius, double damage) {
    ShardOfGround* nearest = nullptr;
    float best = 4.0f * radius * radius;  // the blow carries no further than twice the sphere's radius
    for (auto& r : shards) {
        ShardOfGround* s = r.Get();
        if (!s) continue;
        const glm::vec3 p = s->transform().position();
        if (!(std::fabs(p.z - centre.z) < 0.5f)) continue;
        const glm::vec3 d = p - centre;
        if (const float d2 = glm::dot(d, d); d2 < best) {
            best = d2;
            nearest = s;
        }
    }
    if (!nearest) return;
    Hurt(*nearest, damage);
    RemoveBroken();
}

engine::Routine GroundCluster::PickTrigger(double damage, engine::Ref<engine::SphereCollider> sphere) {
    hurtShard.clear();
    std::optional<std::pair<glm::vec3, float>> lastSphere;
    while (isPickTrigger) {
        engine::SphereCollider* c = sphere.Get();
        if (!c) {
            isPickTrigger = false;
            break;
        }
        engine::Transform& t = c->transform();
        const glm::vec3 centre = t.position() + t.rotation() * c->center();
        StrikePass(centre, c->radius(), damage);
        lastSphere.emplace(centre, c->radius());
        isPickTrigger = c->gameObject().activeInHierarchy();
        co_await engine::NextFrame{};
    }
    // A miner lifted off the floor (he can hang on the solid box's face while he pushes into it)
    // swings over the last low row at the block's end: his blow lands on the nearest ground instead
    // of on nothing, so he digs on and drops back to the floor once that end is gone.
    if (lastSphere && hurtShard.empty()) StrikeNearest(lastSphere->first, lastSphere->second, damage);
    FollowThrough(damage);
}

}  // namespace game
