// The floor under the physics wrapper: island 1's dig frame (game logic and the engine's world)
// measured beside a bare Bullet world that replays the same bodies in the same run. While the
// engine runs, every frame's body changes are taken from the scene (outside the timing): pieces
// that appear or go, kinematic and static moves, scale changes, the miner's velocity, the ground
// probe's box and the fixed steps taken. The bare world then replays them the way a lean plain
// Bullet user would: only moved objects re-bounded (statics asleep, no "update every AABB"),
// statics paired with moving bodies only, triggers kept out of Bullet's pair list and tested by a
// yes/no shape test only against what moved, the probe as a yes/no box test that stops at its
// first hit. Run on the island as authored and with its floors doubled, for the growth.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "bench/common/IslandWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/mining/MinerGround.h"

namespace {

// Ticks the island with the engine, turns the differences between frames into FrameLogs, and feeds
// these to a plain Bullet world to compare the cost. Recorder gives each collider it meets a slot
// number, and BareWorld uses the same number as an index, so one Recorder has to serve the whole
// run. The first log holds the full world as spawns and is replayed untimed; later logs hold
// changes alone. BareWorld is built after the last frame is recorded, because only then is the
// number of slots known.
btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
// Bullet takes w last, while the glm constructor takes it first, as in the identity {1, 0, 0, 0}
// used below.
btQuaternion Bt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

enum class Shape { Box, Sphere, Capsule, Hull };
enum class Motion { Static, Kinematic, Dynamic };

// One collider as the replay creates it.
struct Spawn {
    // Index into BareWorld's objects. Numbers are not reused: a collider that goes and comes back
    // gets a new one.
    size_t slot = 0;
    Shape shape = Shape::Box;
    glm::vec3 size{0.0f};  // box size; sphere radius in x; capsule radius, height and axis
    glm::vec3 center{0.0f};
    // Filled for Hull alone; the other shapes are described by size.
    std::vector<glm::vec3> points;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    // Kept with its sign: Add needs it for the centre, but takes absolute values for the shape.
    glm::vec3 scale{1.0f};
    bool trigger = false;
    int layer = 0;
    Motion motion = Motion::Static;
    glm::vec3 velocity{0.0f}, angularVelocity{0.0f};
    bool minerLike = false;  // rotation frozen, z frozen
};
struct Move {
    size_t slot;
    glm::vec3 position;
    glm::quat rotation;
};
struct Rescale {
    size_t slot;
    glm::vec3 scale;
};
struct Push {
    size_t slot;
    glm::vec3 velocity;
};
// The changes of one frame, grouped by kind. The order between kinds is not kept; Replay applies
// removes, spawns, moves, rescales and pushes, then steps, then probes.
struct FrameLog {
    std::vector<Spawn> spawns;
    std::vector<size_t> removes;
    std::vector<Move> moves;
    std::vector<Rescale> rescales;
    std::vector<Push> pushes;
    int steps = 0;
    // Stays false when the frame had no MinerGround, and Replay then returns 0 hits.
    bool probe = false;
    glm::vec3 probeCentre{0.0f}, probeHalf{0.0f};
    glm::quat probeRotation{1, 0, 0, 0};
    uint32_t probeMask = 0;
};

// What the recorder last saw of a collider.
struct Seen {
    size_t slot;
    glm::vec3 position, scale, velocity;
    glm::quat rotation;
    Motion motion;
    // Cleared at the start of Take and set when the collider is met again; what is still false at
    // the end has gone.
    bool live;
};

class Recorder {
public:
    // Marks everything as gone, visits the enabled colliders of active objects, then turns the
    // unmarked entries into removes. A collider that is merely disabled therefore counts as
    // removed and is spawned anew once enabled.
    void Take(engine::Scene& scene, FrameLog& log) {
        for (auto& [id, s] : seen_) s.live = false;
        for (engine::GameObject* go : scene.AllObjects()) {
            if (!go->activeInHierarchy()) continue;
            for (engine::Collider* c : go->GetComponents<engine::Collider>())
                if (c->isActiveAndEnabled()) Note(*c, log);
        }
        for (auto it = seen_.begin(); it != seen_.end();) {
            if (it->second.live) {
                ++it;
                continue;
            }
            log.removes.push_back(it->second.slot);
            // erase returns the next entry, so the loop must not advance the iterator itself here.
            it = seen_.erase(it);
        }
    }
    // One more than the highest slot given out, which is the size BareWorld needs. Read it after
    // the last Take.
    size_t slots() const { return next_; }

private:
    void Note(engine::Collider& c, FrameLog& log) {
        const engine::Transform& t = c.transform();
        engine::Rigidbody* rb = c.attachedRigidbody();
        // No rigidbody means static; with one, isKinematic decides between kinematic and dynamic.
        const Motion motion = !rb ? Motion::Static : rb->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
        const glm::vec3 velocity = rb && motion == Motion::Dynamic ? rb->velocity() : glm::vec3(0.0f);
        auto it = seen_.find(c.InstanceId());
        // Add builds different Bullet objects for different motions, so the old slot is removed
        // and the collider falls through to the spawn branch under a new slot.
        if (it != seen_.end() && it->second.motion != motion) {  // a body type change: a new object
            log.removes.push_back(it->second.slot);
            seen_.erase(it);
            it = seen_.end();
        }
        if (it == seen_.end()) {
            Spawn s;
            s.slot = next_++;
            // A collider of none of these four types stays a Box of size 0, which Add raises to
            // half extents of 1e-4.
            if (auto* box = dynamic_cast<engine::BoxCollider*>(&c)) {
                s.size = box->size();
                s.center = box->center();
            } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&c)) {
                s.shape = Shape::Sphere;
                s.size = glm::vec3(sphere->radius(), 0, 0);
                s.center = sphere->center();
            } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&c)) {
                s.shape = Shape::Capsule;
                s.size = glm::vec3(capsule->radius(), capsule->height(), static_cast<float>(capsule->direction()));
                s.center = capsule->center();
            } else if (auto* mesh = dynamic_cast<engine::MeshCollider*>(&c)) {
                s.shape = Shape::Hull;
                s.points = mesh->vertices();
            }
            s.position = t.position();
            s.rotation = t.rotation();
            s.scale = t.lossyScale();
            s.trigger = c.isTrigger();
            s.layer = c.layer();
            s.motion = motion;
            s.velocity = velocity;
            if (rb && motion == Motion::Dynamic) s.angularVelocity = rb->angularVelocity();
            // Frozen rotation is the whole test; Add then locks both rotation and z for such a
            // body.
            s.minerLike = rb && HasAll(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
            // Stored before s is moved into the log. The spawn carries the full state, so no move,
            // rescale or push is logged for it in this frame.
            seen_[c.InstanceId()] = Seen{s.slot, s.position, s.scale, velocity, s.rotation, motion, true};
            log.spawns.push_back(std::move(s));
            return;
        }
        Seen& seen = it->second;
        seen.live = true;
        const glm::vec3 scale = t.lossyScale();
        // The inner assignment updates the remembered scale in the same expression, so the next
        // frame compares against what was logged.
        if (scale != seen.scale) log.rescales.push_back({seen.slot, seen.scale = scale});
        // Dynamic bodies return before the move check, because their positions come from the bare
        // world's own simulation.
        if (motion == Motion::Dynamic) {
            // Pieces fall by themselves in the bare world too; only the miner is steered.
            if (rb->constraints() != engine::RigidbodyConstraints::None && velocity != seen.velocity)
                log.pushes.push_back({seen.slot, seen.velocity = velocity});
            return;
        }
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        if (p != seen.position || q != seen.rotation) {
            seen.position = p;
            seen.rotation = q;
            log.moves.push_back({seen.slot, p, q});
        }
    }

    std::map<uint64_t, Seen> seen_;
    size_t next_ = 0;
};

struct LayerFilter : btOverlapFilterCallback {
    uint32_t matrix[32];
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const int la = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex();
        const int lb = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex();
        return ((matrix[la] >> lb) & 1u) != 0;
    }
};

// Yes/no overlap of two convex shapes by GJK alone: no contact points, no penetration depth.
bool Overlaps(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (!btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(),
                                   guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, r))
        return true;
    return r.distance <= sa->getMargin() + sb->getMargin();
}

// Objects whose bounds meet a box, handed to `visit` until it says stop.
template <class F>
struct BoundsVisitor : btBroadphaseAabbCallback {
    F visit;
    explicit BoundsVisitor(F f) : visit(std::move(f)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        return visit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
};
template <class F>
void ForEachNear(btBroadphaseInterface& broadphase, const btCollisionObject& o, F visit) {
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    BoundsVisitor<F> cb(std::move(visit));
    broadphase.aabbTest(mn, mx, cb);
}

// The same bodies in a plain btDiscreteDynamicsWorld.
class BareWorld {
public:
    explicit BareWorld(size_t slots, const engine::PhysicsWorld& engineWorld) : objects_(slots) {
        for (int l = 0; l < 32; ++l) filter_.matrix[l] = engineWorld.CollisionMask(l);
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        world_.setGravity(Bt(engineWorld.gravity()));
        world_.setForceUpdateAllAabbs(false);
    }
    ~BareWorld() {
        for (Object& o : objects_) Remove(o);
    }

    int Replay(const FrameLog& f) {
        for (size_t slot : f.removes) Remove(objects_[slot]);
        for (const Spawn& s : f.spawns) Add(s);
        for (const Move& m : f.moves) {
            Object& o = objects_[m.slot];
            if (!o.object) continue;
            btTransform x(Bt(m.rotation), Bt(m.position));
            o.object->setWorldTransform(x * o.offset);
            if (!o.object->isStaticObject()) o.object->setInterpolationWorldTransform(o.object->getWorldTransform());
            world_.updateSingleAabb(o.object.get());
            Moved(o);
        }
        for (const Rescale& r : f.rescales) {
            Object& o = objects_[r.slot];
            if (!o.object) continue;
            o.shape->setLocalScaling(Bt(glm::abs(r.scale)));
            world_.updateSingleAabb(o.object.get());
            Moved(o);
        }
        for (const Push& p : f.pushes)
            if (auto* body = btRigidBody::upcast(objects_[p.slot].object.get())) {
                body->setLinearVelocity(Bt(p.velocity));
                body->activate(true);
            }
        for (int i = 0; i < f.steps; ++i) {
            world_.stepSimulation(0.02f, 0, 0.02f);
            triggerContacts_ += TriggerContacts();
        }
        if (!f.probe) return 0;
        btBoxShape box(Bt(f.probeHalf));
        btCollisionObject probe;
        probe.setCollisionShape(&box);
        probe.setWorldTransform(btTransform(Bt(f.probeRotation), Bt(f.probeCentre)));
        int hits = 0;
        ForEachNear(broadphase_, probe, [&](btCollisionObject* other) {
            if (((f.probeMask >> other->getUserIndex()) & 1u) == 0 || !other->getCollisionShape()->isConvex())
                return true;
            if (!Overlaps(probe, *other)) return true;
            ++hits;
            return false;  // a yes/no question: the first hit answers it
        });
        return hits;
    }
    int64_t triggerContacts() const { return triggerContacts_; }

private:
    struct Object {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        btTransform offset = btTransform::getIdentity();
        bool body = false;
        bool trigger = false;
        bool moved = true;
    };

    void Moved(Object& o) {
        if (o.moved) return;
        o.moved = true;
        moved_.push_back(&o);
    }

    // Overlaps of the triggers this step, as a lean user finds them: a trigger that moved is tested
    // against everything near it, one that did not only against the bodies that moved.
    int TriggerContacts() {
        for (Object& o : objects_)
            if (o.object && o.body && o.object->isActive() && !o.object->isStaticOrKinematicObject()) Moved(o);
        int n = 0;
        for (Object* m : moved_) {
            if (!m->object || !m->object->getCollisionShape()->isConvex()) continue;
            ForEachNear(broadphase_, *m->object, [&](btCollisionObject* other) {
                if (other == m->object.get() || !other->getCollisionShape()->isConvex()) return true;
                const bool otherTrigger = !other->hasContactResponse();
                // A pair of two movers is seen from both; count it from the trigger's side once.
                if (!m->trigger && !otherTrigger) return true;
                if (!m->trigger && static_cast<Object*>(other->getUserPointer())->moved) return true;
                if (!LayersMeet(*m->object, *other)) return true;
                n += Overlaps(*m->object, *other) ? 1 : 0;
                return true;
            });
        }
        for (Object* m : moved_) m->moved = false;
        moved_.clear();
        return n;
    }
    bool LayersMeet(const btCollisionObject& a, const btCollisionObject& b) const {
        return ((filter_.matrix[a.getUserIndex()] >> b.getUserIndex()) & 1u) != 0;
    }

    void Add(const Spawn& s) {
        Object& o = objects_[s.slot];
        const glm::vec3 scale = glm::abs(s.scale);
        switch (s.shape) {
            case Shape::Box:
                o.shape = std::make_unique<btBoxShape>(Bt(glm::max(glm::abs(s.size) * 0.5f, glm::vec3(1e-4f))));
                break;
            case Shape::Sphere: o.shape = std::make_unique<btSphereShape>(std::max(s.size.x, 1e-4f)); break;
            case Shape::Capsule:
                o.shape = std::make_unique<btCapsuleShape>(s.size.x, std::max(s.size.y - 2.0f * s.size.x, 0.0f));
                break;
            case Shape::Hull: {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const glm::vec3& p : s.points) hull->addPoint(Bt(p), false);
                hull->setMargin(0.01f);
                o.shape = std::move(hull);
                break;
            }
        }
        o.shape->setLocalScaling(Bt(scale));
        o.offset = btTransform(btQuaternion::getIdentity(), Bt(s.center * s.scale));
        const btTransform pose = btTransform(Bt(s.rotation), Bt(s.position)) * o.offset;
        const int layer = s.layer;
        o.trigger = s.trigger;
        o.moved = false;
        // Triggers stay out of Bullet's pair list (no group meets them): they are tested by hand.
        if (s.motion == Motion::Static) {
            o.object = std::make_unique<btCollisionObject>();
            o.object->setCollisionShape(o.shape.get());
            o.object->setWorldTransform(pose);
            o.object->setUserIndex(layer);
            o.object->setUserPointer(&o);
            o.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                        (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            // Asleep, so the world never re-bounds it on its own; paired with moving bodies only.
            o.object->forceActivationState(ISLAND_SLEEPING);
            world_.addCollisionObject(o.object.get(), s.trigger ? 0 : btBroadphaseProxy::StaticFilter,
                                      s.trigger ? 0 : btBroadphaseProxy::DefaultFilter);
            Moved(o);
            return;
        }
        const bool dynamic = s.motion == Motion::Dynamic;
        const float mass = dynamic ? 1.0f : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) o.shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, o.shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserIndex(layer);
        body->setUserPointer(&o);
        int flags = body->getCollisionFlags();
        if (!dynamic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(flags);
        if (dynamic) {
            body->setLinearVelocity(Bt(s.velocity));
            body->setAngularVelocity(Bt(s.angularVelocity));
            if (s.minerLike) {
                body->setAngularFactor(btVector3(0, 0, 0));
                body->setLinearFactor(btVector3(1, 1, 0));
            }
        }
        // Kinematic platforms meet moving bodies only, as the statics do; triggers meet nothing.
        if (s.trigger) world_.addRigidBody(body.get(), 0, 0);
        else if (dynamic) world_.addRigidBody(body.get());
        else world_.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::DefaultFilter);
        o.object = std::move(body);
        o.body = true;
        Moved(o);
    }

    void Remove(Object& o) {
        if (!o.object) return;
        if (o.moved) std::erase(moved_, &o);
        o.moved = false;
        if (o.body) world_.removeRigidBody(static_cast<btRigidBody*>(o.object.get()));
        else world_.removeCollisionObject(o.object.get());
        o.object.reset();
        o.shape.reset();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    LayerFilter filter_;
    std::vector<Object> objects_;  // sized once: objects keep their addresses
    std::vector<Object*> moved_;
    int64_t triggerContacts_ = 0;
};

// This thread's CPU time: both worlds are timed by what they cost, not by what else ran meanwhile.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One second of frames at 60 Hz before recording; the 420 recorded frames cover seven seconds.
constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 420;

// One iteration: the engine's 420 dig frames, timed frame by frame in CPU time, then their bare
// replay. The reported time is the engine's; the counters carry both per frame and their ratio.
void BM_IslandFrameAgainstBareBullet(benchmark::State& state) {
    const bool doubled = state.range(0) != 0;
    double engineSeconds = 0.0, bareSeconds = 0.0;
    int64_t frames = 0, probeHits = 0, triggerContacts = 0, bodies = 0, standalone = 0, pairs = 0;
    for (auto _ : state) {
        // Digging uses the island up, so each iteration starts from a fresh one.
        bench::IslandWorld world({.doubled = doubled});
        StepCounter& counter = world.scene->CreateObject("StepCounter").AddComponent<StepCounter>();
        for (int i = 0; i < kWarmUpFrames; ++i) world.rt.Tick(1.0f / 60.0f);
        Recorder recorder;
        FrameLog start;
        recorder.Take(*world.scene, start);  // the world as it stands: every body is a spawn
        std::vector<FrameLog> log(kFrames);
        double engine = 0.0;
        for (FrameLog& f : log) {
            // Reset before the Tick, so the count covers this frame alone.
            counter.steps = 0;
            const double t0 = ThreadSeconds();
            world.rt.Tick(1.0f / 60.0f);
            engine += ThreadSeconds() - t0;
            f.steps = counter.steps;
            if (game::MinerGround* probe = game::MinerGround::Instance()) {
                const engine::Transform& t = probe->transform();
                f.probe = true;
                f.probeRotation = t.rotation();
                // The offset is in the probe's own space: turned 90 degrees about y, an offset of
                // (0, 0, 1) lands at (1, 0, 0) from its position.
                f.probeCentre = t.position() + f.probeRotation * probe->offset;
                f.probeHalf = probe->size * 0.5f;
                f.probeMask = probe->ground;
            }
            // Taken after the Tick, so the log holds the state the frame ended in, and the replay
            // applies it before its steps.
            recorder.Take(*world.scene, f);
        }
        const engine::PhysicsWorld& physics = world.rt.Module<engine::PhysicsWorld>();
        // These three are overwritten and show the last iteration's end, whereas probeHits and
        // triggerContacts add up over all iterations.
        bodies = static_cast<int64_t>(physics.SimulatedBodyCount());
        standalone = static_cast<int64_t>(physics.StandaloneObjectCount());
        pairs = static_cast<int64_t>(physics.TriggerPairCount());

        BareWorld bare(recorder.slots(), world.rt.Module<engine::PhysicsWorld>());
        // Builds the starting world outside the timing. This log has no steps and no probe, so it
        // adds nothing to the counters.
        bare.Replay(start);
        double replay = 0.0;
        for (const FrameLog& f : log) {
            const double t0 = ThreadSeconds();
            probeHits += bare.Replay(f);
            replay += ThreadSeconds() - t0;
        }
        triggerContacts += bare.triggerContacts();
        engineSeconds += engine;
        bareSeconds += replay;
        frames += kFrames;
        state.SetIterationTime(engine);
    }
    // Average over all iterations in microseconds: five iterations give 5 x 420 = 2100 frames.
    const double engineUs = engineSeconds / static_cast<double>(frames) * 1e6;
    const double bareUs = bareSeconds / static_cast<double>(frames) * 1e6;
    state.counters["engine_us"] = engineUs;
    state.counters["bare_us"] = bareUs;
    state.counters["ratio"] = bareUs > 0.0 ? engineUs / bareUs : 0.0;
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["objects"] = static_cast<double>(standalone);
    state.counters["triggerPairs"] = static_cast<double>(pairs);
    state.counters["probeHits"] = static_cast<double>(probeHits);
    state.counters["triggerContacts"] = static_cast<double>(triggerContacts);
}
BENCHMARK(BM_IslandFrameAgainstBareBullet)
    ->ArgName("doubled")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
