#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {
// Scale is left out on purpose: a Bullet transform holds only rotation and position, so the shapes
// carry the scale, through BuildShape or setLocalScaling.
btTransform ObjectPose(const Transform& t) {
    btTransform x;
    x.setOrigin(ToBt(t.position()));
    x.setRotation(ToBt(t.rotation()));
    return x;
}
}  // namespace detail

using namespace detail;

void ColliderBinding::TransformChanged() {
    if (world && registered) world->ColliderMoved(*self);
}

void BodyBinding::TransformChanged() {
    if (world && registered) world->BodyMoved(*self);
}

namespace {

// Broadphase groups: triggers never pair inside the simulation (their overlaps come from contact tests),
// static and kinematic objects only pair with dynamic ones.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
// Added with mask 0, so the first test in LayerFilter refuses each pair. Rays and overlap tests
// still find triggers because they do not look at group and mask.
constexpr int kGroupTrigger = 4;

enum EventKind { kEnter = 0, kStay = 1, kExit = 2 };

// Row a, bit b holds the answer, and one row is enough because IgnoreLayerCollision writes both.
// If layers 3 and 5 ignore each other, matrix[3] has bit 5 clear, so the shift by 5 and the mask
// give 0 and the result is false. Layers outside 0..31 collide with everything, which also keeps
// the index and the shift in range.
bool LayersCollide(const uint32_t* matrix, int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return ((matrix[a] >> b) & 1u) != 0;
}

// Bullet asks this when it is about to form a pair, so a refused pair costs no narrow phase work.
// A pair that already exists is not asked about again, which is why layer and matrix changes take
// objects out and add them back.
struct LayerFilter : btOverlapFilterCallback {
    const uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // A custom callback replaces Bullet's own group and mask test, so that test has to be made
        // here.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // The user index is the layer cached when the object was added, not the live layer of its
        // game object; SyncFromTransforms notices when the two differ.
        return LayersCollide(matrix, o0->getUserIndex(), o1->getUserIndex());
    }
};

// Gives null for an object without a user pointer, so callers must check before they read the
// proxy.
Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

// Our shapes carry their collider; parts that are not (triangles of a mesh) fall back to the object.
Collider* ColliderOf(const btCollisionObjectWrapper* w) {
    // Inside a compound the wrapper holds the child shape, so this names the very collider that
    // was touched and not just the body.
    if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
    Proxy* p = ProxyOf(w->getCollisionObject());
    return p ? p->collider : nullptr;
}

// A layer outside 0..31 matches no mask, not even AllLayers. The range test comes first because
// shifting a 32-bit value by 32 or more is undefined.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0; }

// With drag 1 and dt 0.02, d is 1 - 1.02^-50, about 0.628. Bullet then scales the velocity by
// 0.372^0.02, about 0.980, which is 1 / 1.02 as wanted.
float DragToDamping(float drag, float dt) {
    // Written as a negated test so that NaN gives 0 as well as zero and negative drag.
    if (!(drag > 0.0f)) return 0.0f;
    // Bullet scales velocity by (1 - d)^dt per step; match 1 / (1 + drag * dt).
    const double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

// Wakes the dynamic bodies whose bounds meet the tested box. A sleeping body is not simulated, so
// it would not react by itself when a static surface next to it appears, moves or goes away.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(obj))
            if (!body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};

// Receives the colliders a probe object overlaps; Accept filters whole Bullet objects first.
struct OverlapSink {
    virtual ~OverlapSink() = default;
    virtual bool Accept(const btCollisionObject* other) const = 0;
    // Can be called several times for one collider, since the pair test reports each contact
    // point. Sinks must cope: TriggerSink leaves duplicates for RunTriggerPass to drop, QuerySink
    // checks its list.
    virtual void Found(Collider* other) = 0;
    // Asked between objects, not inside one, so a sink may still receive a few colliders after it
    // has enough.
    virtual bool Done() const { return false; }
};

// Yes/no overlap of two convex shapes by GJK alone: the penetration depth (EPA), which a contact test
// would compute, is never needed for triggers and queries and costs most of their time.
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    // First search direction for GJK. Shapes with the same origin would give a zero vector, which
    // has no direction, hence the x axis as the other choice.
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, r))
        return true;  // the cores intersect
    // The distance is measured between the shapes without their margins, so they touch when the
    // gap is at most both margins together. With margins of 0.04 each, a gap of 0.07 is an overlap
    // and 0.09 is not. For a sphere the margin is the whole radius.
    return r.distance <= a->getMargin() + b->getMargin();
}

// Concave shapes (triangle meshes) take Bullet's full pair test.
struct PairFallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    OverlapSink* sink = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap, so only points that touch or penetrate count.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the two objects in either order, so the side that is not the probe is
        // picked by comparison.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        if (Collider* c = ColliderOf(other)) sink->Found(c);
        return 0;
    }
};

// Fills a list first, so the costly shape tests run after the broadphase walk has ended. A trigger
// used as probe sits in the same broadphase and would find itself, hence the test against probe.
struct CandidateCollector : btBroadphaseAabbCallback {
    const btCollisionObject* probe = nullptr;
    const OverlapSink* sink = nullptr;
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj != probe && sink->Accept(obj)) out->push_back(obj);
        return true;
    }
};

// The shape test of one candidate the broadphase found around the probe.
void TestCandidate(btCollisionWorld& world, btCollisionObject& probe, btCollisionObject* obj, OverlapSink& sink,
                   PairFallback& fallback) {
    const btCollisionShape* probeShape = probe.getCollisionShape();
    const btCollisionShape* shape = obj->getCollisionShape();
    if (!probeShape->isConvex()) {
        world.contactPairTest(&probe, obj, fallback);
        return;
    }
    const auto* probeConvexShape = static_cast<const btConvexShape*>(probeShape);
    if (shape->isConvex()) {
        if (ConvexOverlap(probeConvexShape, probe.getWorldTransform(), static_cast<const btConvexShape*>(shape),
                          obj->getWorldTransform())) {
            Collider* c = static_cast<Collider*>(shape->getUserPointer());
            if (!c) c = ProxyOf(obj) ? ProxyOf(obj)->collider : nullptr;
            if (c) sink.Found(c);
        }
    } else if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        bool concaveChild = false;
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            if (!child->isConvex()) {
                concaveChild = true;
                continue;
            }
            const btTransform childPose = obj->getWorldTransform() * compound->getChildTransform(i);
            if (ConvexOverlap(probeConvexShape, probe.getWorldTransform(), static_cast<const btConvexShape*>(child),
                              childPose))
                if (auto* c = static_cast<Collider*>(child->getUserPointer())) sink.Found(c);
        }
        if (concaveChild) world.contactPairTest(&probe, obj, fallback);
    } else {
        world.contactPairTest(&probe, obj, fallback);
    }
}

void CollectOverlaps(btCollisionWorld& world, btCollisionObject& probe, OverlapSink& sink,
                     std::vector<btCollisionObject*>& scratch) {
    btVector3 mn, mx;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), mn, mx);
    scratch.clear();
    CandidateCollector collect;
    collect.probe = &probe;
    collect.sink = &sink;
    collect.out = &scratch;
    world.getBroadphase()->aabbTest(mn, mx, collect);
    PairFallback fallback;
    fallback.probe = &probe;
    fallback.sink = &sink;
    for (btCollisionObject* obj : scratch) {
        if (sink.Done()) return;
        TestCandidate(world, probe, obj, sink, fallback);
    }
}

// Triggers that have not moved since the last pass, around one object that has, from the tree that
// holds the standalone triggers alone.
struct StillTriggerCollector : btDbvt::ICollide {
    uint64_t pass = 0;
    std::vector<btCollisionObject*>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
        auto* obj = static_cast<btCollisionObject*>(leaf->data);
        const Proxy* p = ProxyOf(obj);
        if (p && p->collider && !p->body && p->stamp < pass && p->collider->isTrigger()) out->push_back(obj);
    }
};

// A trigger's bounds in the trigger tree: its shape's, grown as the world grows every object's.
btDbvtVolume TriggerBounds(const btCollisionObject& obj) {
    btVector3 mn, mx;
    obj.getCollisionShape()->getAabb(obj.getWorldTransform(), mn, mx);
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    return btDbvtVolume::FromMM(mn - pad, mx + pad);
}

// Gathers the overlaps of one trigger as (self, other) pairs. RunTriggerPass reuses a single sink
// and sets the self fields anew for each trigger, while all pairs go to one shared list. Accept
// turns away whole objects cheaply; Found decides on single colliders.
struct TriggerSink : OverlapSink {
    const uint32_t* matrix = nullptr;
    // A proxy stamp below this number means no change since the last trigger pass; an equal or
    // higher one means the object must be tested again.
    uint64_t pass = 0;
    Collider* self = nullptr;
    Rigidbody* selfBody = nullptr;
    bool selfMoved = true;
    std::vector<std::pair<Collider*, Collider*>>* out = nullptr;

    bool Accept(const btCollisionObject* obj) const override {
        const Proxy* p = ProxyOf(obj);
        if (!p) return false;
        // Two objects that have not changed since the last pass keep their last result.
        if (!selfMoved && p->stamp < pass) return false;
        // An object of one collider whose layer ignores ours would be dropped by Found: no shape test.
        return !p->collider || LayersCollide(matrix, self->layer(), p->collider->layer());
    }
    void Found(Collider* o) override {
        if (o == self || !o->isActiveAndEnabled()) return;
        // A trigger bound to a body skips that body's other colliders, or its own solid parts
        // would set it off.
        if (selfBody && o->attachedRigidbody() == selfBody) return;
        // Accept can check the layer only for an object of one collider. A body of several solids
        // has a null proxy collider, so its parts are filtered here one by one.
        if (!LayersCollide(matrix, self->layer(), o->layer())) return;
        out->emplace_back(self, o);
    }
};

void FindStillTriggers(btCollisionWorld& world, const btDbvt& triggers, btNodeStack& stack,
                       const std::vector<btCollisionObject*>& moved, TriggerSink& sink,
                       std::vector<btCollisionObject*>& scratch) {
    StillTriggerCollector collect;
    collect.pass = sink.pass;
    collect.out = &scratch;
    sink.selfMoved = false;
    for (btCollisionObject* obj : moved) {
        btVector3 mn, mx;
        obj->getCollisionShape()->getAabb(obj->getWorldTransform(), mn, mx);
        scratch.clear();
        triggers.collideTVNoStackAlloc(triggers.m_root, btDbvtVolume::FromMM(mn, mx), stack, collect);
        // Each still trigger tests the moved object as its own search would have found it.
        for (btCollisionObject* triggerObject : scratch) {
            Collider* trigger = ProxyOf(triggerObject)->collider;
            sink.self = trigger;
            sink.selfBody = trigger->attachedRigidbody();
            if (!sink.Accept(obj)) continue;
            PairFallback fallback;
            fallback.probe = triggerObject;
            fallback.sink = &sink;
            TestCandidate(world, *triggerObject, obj, sink, fallback);
        }
    }
}

struct QuerySink : OverlapSink {
    uint32_t mask = 0;
    bool ignoreTriggers = false;
    // The cast gives the largest size_t, so by default a search runs to the end.
    size_t limit = static_cast<size_t>(-1);
    std::vector<Collider*>* out = nullptr;

    bool Accept(const btCollisionObject* obj) const override {
        const Proxy* p = ProxyOf(obj);
        if (!p) return false;
        // Body shapes are made of solids only, so an object can be a trigger as a whole only when
        // its proxy has no body.
        if (ignoreTriggers && !p->body && p->collider && p->collider->isTrigger()) return false;
        // An object of one collider outside the mask would be dropped by Found: no shape test.
        return !p->collider || InMask(mask, p->collider->layer());
    }
    bool Done() const override { return out->size() >= limit; }
    void Found(Collider* c) override {
        if (!c->isActiveAndEnabled()) return;
        if (ignoreTriggers && c->isTrigger()) return;
        if (!InMask(mask, c->layer())) return;
        // The linear search keeps each collider once, in the order of discovery, however many
        // contacts report it.
        if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    }
};

// Keeps the closest hit that passes the filters. Overriding needsCollision drops the base class's
// group and mask test, so a ray also meets triggers, which are in the world with mask 0.
struct RayCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    bool ignoreTriggers = false;
    Collider* hitCollider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Proxy* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        if (ignoreTriggers && !p->body && p->collider && p->collider->isTrigger()) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        Collider* c = nullptr;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (shape->isCompound() && r.m_localShapeInfo) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            const int i = r.m_localShapeInfo->m_triangleIndex;
            if (i >= 0 && i < compound->getNumChildShapes())
                c = static_cast<Collider*>(compound->getChildShape(i)->getUserPointer());
        }
        if (!c) c = static_cast<Collider*>(shape->getUserPointer());
        if (!c) {
            const Proxy* p = ProxyOf(obj);
            c = p ? p->collider : nullptr;
        }
        // A rejected hit returns the old fraction and stores nothing, so the ray goes on through
        // this collider to what lies behind it.
        if (!c || !c->isActiveAndEnabled() || (ignoreTriggers && c->isTrigger()) || !InMask(mask, c->layer()))
            return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = obj;
        hitCollider = c;
        // Depending on the shape Bullet gives the normal in world space or in the object's frame;
        // the second kind is turned by the object's rotation.
        normal = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

// Scratch of one sync, kept between syncs so that a sync allocates nothing.
struct PhysicsWorld::SyncWork {
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rebuild, relayer;
    std::vector<const btCollisionObject*> rescaled;
};

struct PhysicsWorld::Impl {
    SyncWork work;
    // Scratch of the trigger pass and the queries, kept so that they allocate nothing once warm.
    std::vector<btCollisionObject*> movedObjects;
    std::vector<Pair> current;
    std::vector<std::pair<Collider*, Collider*>> found;
    std::vector<btCollisionObject*> candidates;
    std::vector<const Pair*> exits, enters, stays;
    std::vector<TriggerEvent> events;   // of the outermost pass: one run from a callback has its own
    std::vector<Collider*> firstFound;  // CheckBox's answer
    // The standalone triggers again, by their bounds: a moved object looks for the still triggers
    // around it here, not among every object of the world.
    btDbvt triggers;
    btNodeStack triggerStack;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;

    void Wake(const btVector3& aabbMin, const btVector3& aabbMax) {
        WakeCallback cb;
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        broadphase.aabbTest(aabbMin - pad, aabbMax + pad, cb);
    }
    void Wake(const btCollisionObject& obj) {
        btVector3 mn, mx;
        obj.getCollisionShape()->getAabb(obj.getWorldTransform(), mn, mx);
        Wake(mn, mx);
    }
    // Contact points are kept in the objects' local frames, so after a shape is rescaled in place
    // its old points would hold it where its old surface was: they go, and the next step finds
    // fresh ones (what re-adding the object used to do, without rebuilding its pairs).
    void ForgetContacts(std::vector<const btCollisionObject*>& objects) {
        if (objects.empty()) return;
        std::sort(objects.begin(), objects.end());
        auto touches = [&](const btCollisionObject* o) {
            return std::binary_search(objects.begin(), objects.end(), o);
        };
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (touches(m->getBody0()) || touches(m->getBody1())) m->clearManifold();
        }
        objects.clear();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // All bits set means that each layer collides with every layer until IgnoreLayerCollision
    // clears a pair.
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
    // The filter reads matrix_ through this pointer, so new pairs follow a change at once, while
    // existing pairs wait for RefilterAll.
    impl_->filter.matrix = matrix_;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    // Static objects are only re-bounded when we move them.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.setGravity(ToBt(gravity_));
}

// Each Unregister call shortens its list by one, which ends the loops, and takes the object out of
// Bullet while impl_ still exists. Colliders go first, so no collider has to be bound again when
// the bodies follow.
PhysicsWorld::~PhysicsWorld() {
    while (!registeredColliders_.empty()) Unregister(*registeredColliders_.back());
    while (!registeredBodies_.empty()) Unregister(*registeredBodies_.back());
    // Cleared last, because unbinding colliders in the loops above queues their bodies again.
    dirtyColliders_.clear();
    dirtyBodies_.clear();
}

// ---- settings -------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    // Kept as well as passed on, because ApplyBodyProperties sets it on each dynamic body that
    // uses gravity.
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
}

// Writes both rows so that the matrix stays symmetric and either order of layers gives the same
// answer. Ignoring layers 2 and 4 clears bit 4 in matrix_[2] and bit 2 in matrix_[4]. When a
// equals b, both writes hit the same bit.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("Physics: IgnoreLayerCollision({}, {}) ignored: layers are 0..31", a, b);
        return;
    }
    const uint32_t before = matrix_[a];
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    // One row is enough to see a change, as the other mirrors it. The costly refilter waits for
    // the next sync, so many calls in a row cost one pass, and calls that change nothing cost
    // none.
    if (matrix_[a] != before) matrixChanged_ = true;
}

// Out-of-range layers give false, in line with LayersCollide, which lets them collide.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !LayersCollide(matrix_, a, b);
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return (layer >= 0 && layer < 32) ? matrix_[layer] : 0xFFFFFFFFu;
}

// ---- registration ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindLiveBody(const Collider& c) {
    // Starts at the collider's own object and climbs to the root, so the nearest registered body
    // wins. An unregistered body is passed over and the search goes on above it, which Unregister
    // for bodies relies on.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>())
            if (rb->binding_->registered) return rb;
    return nullptr;
}

void PhysicsWorld::Register(Collider& c) {
    ColliderBinding& b = *c.binding_;
    if (b.registered) return;
    b.self = &c;
    b.world = this;
    b.registered = true;
    if (delivering_) std::erase(gone_, c.InstanceId());
    c.transform().AddObserver(b);
    b.registeredIndex = registeredColliders_.size();
    registeredColliders_.push_back(&c);
    Bind(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    ColliderBinding& b = *c.binding_;
    if (!b.registered) return;
    if (delivering_) {
        gone_.push_back(c.InstanceId());
        ++unregisteredDuringDelivery_;
        RetireReceivers(b.receivers);
    }
    Purge(c);
    Unbind(c);
    ForgetMoved(c);
    c.transform().RemoveObserver(b);
    Collider* last = registeredColliders_.back();
    registeredColliders_[b.registeredIndex] = last;
    last->binding_->registeredIndex = b.registeredIndex;
    registeredColliders_.pop_back();
    b.registeredIndex = kNoIndex;
    b.registered = false;
    b.world = nullptr;
}

void PhysicsWorld::Bind(Collider& c) {
    ColliderBinding& b = *c.binding_;
    RetireReceivers(b.receivers);  // the body's object may be another one now
    b.receivers = {};
    Rigidbody* rb = FindLiveBody(c);
    b.body = rb;
    b.solidOnBody = rb && !c.isTrigger();
    if (rb) rb->binding_->bound.push_back(&c);
    if (b.solidOnBody) {
        RemoveBodyFromWorld(*rb);
        MarkDirty(*rb);
    } else {
        b.standaloneIndex = standalone_.size();
        standalone_.push_back(&c);
    }
    MarkDirty(c);
}

// Undoes Bind from what the binding recorded, not from isTrigger(), whose value may have changed
// since the collider was bound.
void PhysicsWorld::Unbind(Collider& c) {
    ColliderBinding& b = *c.binding_;
    if (b.solidOnBody && b.body) {
        // The body's shape points at this collider's shape: take it out before anything changes.
        RemoveBodyFromWorld(*b.body);
        MarkDirty(*b.body);
    }
    // Set only for colliders with an object of their own. The list is closed up by the same swap
    // with the last entry as in Unregister.
    if (b.standaloneIndex != kNoIndex) {
        RemoveStandaloneFromWorld(c, true);
        Collider* last = standalone_.back();
        standalone_[b.standaloneIndex] = last;
        last->binding_->standaloneIndex = b.standaloneIndex;
        standalone_.pop_back();
        b.standaloneIndex = kNoIndex;
    }
    if (b.body) {
        auto& bound = b.body->binding_->bound;
        bound.erase(std::remove(bound.begin(), bound.end(), &c), bound.end());
    }
    b.body = nullptr;
    b.solidOnBody = false;
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) { MarkDirty(c); }

// Only solids are part of a body's shape, so a change of this flag can move the collider between
// the body and an object of its own.
void PhysicsWorld::ColliderTriggerChanged(Collider& c) {
    Unbind(c);
    Bind(c);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (bb.registered) return;
    bb.self = &rb;
    bb.world = this;
    bb.registered = true;
    rb.transform().AddObserver(bb);
    bb.registeredIndex = registeredBodies_.size();
    registeredBodies_.push_back(&rb);
    // Colliders already live below this body now belong to it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (!c->binding_->registered || c->binding_->body == &rb) continue;
        if (FindLiveBody(*c) != &rb) continue;
        Unbind(*c);
        Bind(*c);
    }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.registered) return;
    RemoveBodyFromWorld(rb);
    if (bb.body && !rb.isKinematic_) {
        rb.velocity_ = ToGlm(bb.body->getLinearVelocity());
        rb.angularVelocity_ = ToGlm(bb.body->getAngularVelocity());
    }
    bb.registered = false;
    const std::vector<Collider*> bound = bb.bound;
    for (Collider* c : bound) {
        Unbind(*c);
        Bind(*c);
    }
    bb.body.reset();
    bb.compound.reset();
    bb.hasPendingPosition = bb.hasPendingRotation = false;
    ForgetMoved(rb);
    rb.transform().RemoveObserver(bb);
    Rigidbody* last = registeredBodies_.back();
    registeredBodies_[bb.registeredIndex] = last;
    last->binding_->registeredIndex = bb.registeredIndex;
    registeredBodies_.pop_back();
    bb.registeredIndex = kNoIndex;
    bb.world = nullptr;
}

// Brings the body to a full stop, so that motion from one mode does not carry over into the other.
// Without a Bullet body there is nothing to convert, as RebuildBody reads the mode when it makes
// one.
void PhysicsWorld::BodyTypeChanged(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.body) return;
    btRigidBody& body = *bb.body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // No velocity spike from the last kinematic pose.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // WriteBack restores frozen axes from these values, so they must match the pose at the time of
    // the change.
    bb.frozenPosition = rb.transform().position();
    bb.frozenBasis = body.getWorldTransform().getBasis();
    // Concave meshes build differently for dynamic bodies; the body goes back in with its new type.
    for (Collider* c : bb.bound)
        if (c->binding_->solidOnBody) MarkDirty(*c);
    RemoveBodyFromWorld(rb);
    MarkDirty(rb);
}

void PhysicsWorld::BodyPropertiesChanged(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.body) return;
    // A body waiting for a rebuild gets its properties at the end of it; setting them now would
    // take the inertia from a shape about to be replaced.
    if (bb.shapeDirty || !bb.inWorld) {
        MarkDirty(rb);
        return;
    }
    // A newly frozen axis holds the place where the body is now, not the one it had when it was
    // made.
    bb.frozenPosition = rb.transform().position();
    bb.frozenBasis = bb.body->getWorldTransform().getBasis();
    ApplyBodyProperties(rb);
}

// Unlike the overload for bodies this leaves shapeDirty alone, so a collider queued for a new
// scale can still be rescaled in place.
void PhysicsWorld::MarkDirty(Collider& c) {
    ColliderBinding& b = *c.binding_;
    if (b.queued) return;
    b.queued = true;
    dirtyColliders_.emplace_back(&c);
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    // Set even if the body is already queued, since it also keeps SoleScalableCollider from using
    // a shape that is due for a rebuild.
    bb.shapeDirty = true;
    if (bb.queued) return;
    bb.queued = true;
    dirtyBodies_.emplace_back(&rb);
}

// ---- building -------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Repeats until both queues are empty, because RebuildCollider may queue a body while a round
    // is running. Swapping the lists out lets such entries start a fresh list, so the loops never
    // walk a vector that grows.
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        std::vector<Ref<Collider>> colliders;
        colliders.swap(dirtyColliders_);
        std::vector<Ref<Rigidbody>> bodies;
        bodies.swap(dirtyBodies_);
        // Order within a round: bodies leave the world, colliders get their shapes, then bodies
        // are put together from those shapes. No body is in the world while its parts are
        // replaced.
        for (auto& r : bodies)
            if (Rigidbody* rb = r.Get()) RemoveBodyFromWorld(*rb);
        for (auto& r : colliders)
            if (Collider* c = r.Get()) {
                c->binding_->queued = false;
                RebuildCollider(*c);
            }
        for (auto& r : bodies)
            if (Rigidbody* rb = r.Get()) {
                // Cleared only now, so colliders rebuilt in this round do not queue the same body
                // a second time.
                rb->binding_->queued = false;
                RebuildBody(*rb);
            }
    }
}

// Keeps the shape, rescales it in place or builds a new one, whichever is the least that fits the
// change. A standalone collider is then added to the world again in each case, while a solid on a
// body waits for RebuildBody.
void PhysicsWorld::RebuildCollider(Collider& c) {
    ColliderBinding& b = *c.binding_;
    if (!b.registered) return;
    const glm::vec3 scale = c.transform().lossyScale();
    // Kinematic bodies count as not dynamic here. Switching the mode makes this differ from
    // builtForDynamic, which forces a new shape even at the same scale.
    const bool forDynamic = b.solidOnBody && !b.body->isKinematic_;
    const bool rebuild = b.shapeDirty || !b.shape || forDynamic != b.builtForDynamic;
    if (!rebuild && scale != b.cachedScale && RescaleInPlace(c, scale)) {
        // The shape object stays the same, but the body's inertia and the bounds of a compound
        // depend on its size.
        if (b.solidOnBody) MarkDirty(*b.body);
    } else if (rebuild || scale != b.cachedScale) {
        // Bullet keeps plain pointers to shapes, so both possible users of the old one leave the
        // world before it is freed.
        if (b.solidOnBody) {
            RemoveBodyFromWorld(*b.body);
            MarkDirty(*b.body);
        }
        RemoveStandaloneFromWorld(c, true);
        ShapeBuilder sb;
        c.BuildShape(sb, scale, forDynamic);
        // Points the object at the new shape before the move below frees the old one.
        if (b.object) b.object->setCollisionShape(sb.shape.get());
        b.shape = std::move(sb.shape);
        b.mesh = std::move(sb.mesh);
        b.offset = sb.offset;
        // This is how overlap and ray tests get from a Bullet shape back to its collider.
        if (b.shape) b.shape->setUserPointer(&c);
        b.cachedScale = scale;
        b.builtForDynamic = forDynamic;
        b.scalesInPlace = sb.scalesInPlace;
        b.shapeDirty = false;
    }
    if (b.solidOnBody) return;
    // BuildShape may produce no shape. The collider then stays registered but out of the world
    // until it is queued again.
    if (!b.shape) {
        RemoveStandaloneFromWorld(c, true);
        return;
    }
    AddStandaloneToWorld(c);
}

// Returns false with nothing changed when the shape cannot take the scale; the caller must then
// have it rebuilt. A negative component mirrors the shape, so it goes that way too. On success the
// caller still has to refresh bounds, inertia and old contacts.
bool PhysicsWorld::RescaleInPlace(Collider& c, const glm::vec3& scale) {
    ColliderBinding& b = *c.binding_;
    if (!b.scalesInPlace || !b.shape || b.shapeDirty || scale.x < 0.0f || scale.y < 0.0f || scale.z < 0.0f)
        return false;
    b.shape->setLocalScaling(ToBt(scale));
    b.cachedScale = scale;
    return true;
}

void PhysicsWorld::RescaleBody(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    btRigidBody& body = *bb.body;
    bb.cachedScale = rb.transform().lossyScale();
    if (rb.isKinematic_) return;
    // A shrinking piece keeps its mass; its inertia follows the shape.
    const float mass = std::max(rb.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // A concave shape keeps zero inertia, which Bullet treats as no turning at all.
    if (!body.getCollisionShape()->isConcave()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    // The world-space tensor that the solver reads is derived from the local one and does not
    // follow by itself.
    body.updateInertiaTensor();
}

// A body whose whole shape is one in-place scalable collider on its own object.
Collider* PhysicsWorld::SoleScalableCollider(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    // proxy.collider is set only when one solid makes up the body, and no compound means that its
    // shape is used directly. Being on the same object, collider and body share one scale, so the
    // body's scale can be applied to the shape.
    if (bb.compound || !bb.proxy.collider || bb.shapeDirty) return nullptr;
    Collider* c = bb.proxy.collider;
    const ColliderBinding& b = *c->binding_;
    if (&c->gameObject() != &rb.gameObject() || b.shape.get() != bb.body->getCollisionShape()) return nullptr;
    return c;
}

void PhysicsWorld::AddStandaloneToWorld(Collider& c) {
    ColliderBinding& b = *c.binding_;
    RemoveStandaloneFromWorld(c, false);
    if (!b.object) b.object = std::make_unique<btCollisionObject>();
    btCollisionObject& obj = *b.object;
    b.proxy.collider = &c;
    b.proxy.body = nullptr;
    obj.setUserPointer(&b.proxy);
    obj.setCollisionShape(b.shape.get());
    const bool trigger = c.isTrigger();
    obj.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                          (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    const Transform& t = c.transform();
    obj.setWorldTransform(ObjectPose(t) * b.offset);
    b.cachedWorld = t.localToWorldMatrix();
    b.cachedLayer = c.layer();
    obj.setUserIndex(b.cachedLayer);
    // Static objects sleep so that the world never re-bounds them on its own.
    obj.forceActivationState(ISLAND_SLEEPING);
    impl_->world.addCollisionObject(&obj, trigger ? kGroupTrigger : kGroupStatic, trigger ? 0 : kGroupDynamic);
    if (trigger) b.triggerLeaf = impl_->triggers.insert(TriggerBounds(obj), &obj);
    b.inWorld = true;
    b.proxy.stamp = pass_;
    if (!trigger) impl_->Wake(obj);
}

void PhysicsWorld::RemoveStandaloneFromWorld(Collider& c, bool wakeNeighbours) {
    ColliderBinding& b = *c.binding_;
    if (!b.inWorld) return;
    if (wakeNeighbours && !c.isTrigger()) impl_->Wake(*b.object);
    impl_->world.removeCollisionObject(b.object.get());
    if (b.triggerLeaf) {
        impl_->triggers.remove(b.triggerLeaf);
        b.triggerLeaf = nullptr;
    }
    b.inWorld = false;
}

// Puts the body's shape together from its bound solids. An existing btRigidBody is kept and only
// gets the new shape, so its velocity survives.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    bb.shapeDirty = false;
    if (!bb.registered) return;
    RemoveBodyFromWorld(rb);
    std::vector<Collider*> solids;
    for (Collider* c : bb.bound)
        if (c->binding_->solidOnBody && c->binding_->shape) solids.push_back(c);
    // Without a solid shape there is no Bullet body, and FixedStep moves the transform directly.
    // Saving the velocities lets the body go on with them once it has a solid again.
    if (solids.empty()) {
        if (bb.body && !rb.isKinematic_) {
            rb.velocity_ = ToGlm(bb.body->getLinearVelocity());
            rb.angularVelocity_ = ToGlm(bb.body->getAngularVelocity());
        }
        bb.body.reset();
        bb.compound.reset();
        return;
    }
    const Transform& t = rb.transform();
    const btTransform pose = ObjectPose(t);
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    Collider* first = solids[0];
    // A single collider on the body's own object with no offset can be the body's shape itself,
    // which makes rescaling in place possible later. Anything else needs a compound to hold the
    // offsets.
    if (solids.size() == 1 && &first->gameObject() == &rb.gameObject() &&
        first->binding_->offset == btTransform::getIdentity()) {
        shape = first->binding_->shape.get();
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        const btTransform inverse = pose.inverse();
        for (Collider* c : solids) {
            ColliderBinding& cb = *c->binding_;
            // Brings the collider into the body's frame. With the body at (10, 0, 0) and the
            // collider's object at (12, 0, 0), both unrotated, the child lands at (2, 0, 0).
            const btTransform child =
                &c->gameObject() == &rb.gameObject() ? cb.offset : inverse * ObjectPose(c->transform()) * cb.offset;
            compound->addChildShape(child, cb.shape.get());
            cb.cachedWorld = c->transform().localToWorldMatrix();
        }
        shape = compound.get();
    }
    if (!bb.body) {
        // Made with mass 0; ApplyBodyProperties below sets the real mass, inertia and flags from
        // the Rigidbody.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        bb.body = std::make_unique<btRigidBody>(info);
        bb.body->setWorldTransform(pose);
        bb.body->setInterpolationWorldTransform(pose);
        if (!rb.isKinematic_) {
            bb.body->setLinearVelocity(ToBt(rb.velocity_));
            bb.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        }
        bb.frozenPosition = t.position();
        bb.frozenBasis = pose.getBasis();
        bb.cachedWorld = t.localToWorldMatrix();
    } else {
        // Must come before bb.compound is replaced, which frees the compound the body has used so
        // far.
        bb.body->setCollisionShape(shape);
    }
    bb.compound = std::move(compound);
    bb.body->setUserPointer(&bb.proxy);
    bb.proxy.body = &rb;
    // Null with several solids, as no single collider then speaks for the object; filters and
    // lookups go to the child shapes.
    bb.proxy.collider = solids.size() == 1 ? first : nullptr;
    bb.cachedScale = t.lossyScale();
    ApplyBodyProperties(rb);
    AddBodyToWorld(rb);
}

// Copies the Rigidbody's settings to its Bullet body. The body must exist and have its final
// shape, because the inertia is worked out from it.
void PhysicsWorld::ApplyBodyProperties(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    btRigidBody& body = *bb.body;
    const int flags = body.getCollisionFlags();
    if (rb.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body that fell asleep would no longer take part in the step, so it is kept
        // awake for good.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats mass 0 as static, so a dynamic body gets at least 1e-4.
        const float mass = std::max(rb.mass_, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (!body.getCollisionShape()->isConcave()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    const RigidbodyConstraints k = rb.constraints_;
    // Bullet multiplies motion along each axis by these factors. With only FreezePositionY set,
    // the linear factor is (1, 0, 1).
    auto freeOf = [&](RigidbodyConstraints f) { return HasAll(k, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(freeOf(RigidbodyConstraints::FreezePositionX),
                                   freeOf(RigidbodyConstraints::FreezePositionY),
                                   freeOf(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(freeOf(RigidbodyConstraints::FreezeRotationX),
                                    freeOf(RigidbodyConstraints::FreezeRotationY),
                                    freeOf(RigidbodyConstraints::FreezeRotationZ)));
    // The damping is worked out for a step of 0.02. At another dt the drag comes close but not
    // exact: drag 1 at 0.04 scales by 0.9612, against 1 / 1.04, which is 0.9615.
    body.setDamping(DragToDamping(rb.drag_, 0.02f), DragToDamping(rb.angularDrag_, 0.02f));
    int bodyFlags = body.getFlags();
    if (rb.useGravity_ && !rb.isKinematic_) {
        body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        // Zero gravity alone would not last, since Bullet gives world gravity to a dynamic body
        // without this flag when it is added.
        body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (bb.inWorld || !bb.body) return;
    const bool kinematic = rb.isKinematic_;
    bb.cachedLayer = rb.gameObject().layer();
    // Set before the add, because Bullet can form pairs during it and LayerFilter reads the layer
    // from here.
    bb.body->setUserIndex(bb.cachedLayer);
    impl_->world.addRigidBody(bb.body.get(), kinematic ? kGroupStatic : kGroupDynamic,
                              kinematic ? kGroupDynamic : (kGroupDynamic | kGroupStatic));
    bb.inWorld = true;
    // bodies_ lists only bodies that are in the world, so loops over it can use bb.body without a
    // null check.
    bb.bodyIndex = bodies_.size();
    bodies_.push_back(&rb);
    bb.proxy.stamp = pass_;
}

// Moves the last entry of bodies_ into the freed slot, so a loop over bodies_ must not call this
// directly. RefilterAll walks a copy, and SyncFromTransforms gathers its changes and makes them
// after the loop.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.inWorld) return;
    impl_->world.removeRigidBody(bb.body.get());
    bb.inWorld = false;
    Rigidbody* last = bodies_.back();
    bodies_[bb.bodyIndex] = last;
    last->binding_->bodyIndex = bb.bodyIndex;
    bodies_.pop_back();
    bb.bodyIndex = kNoIndex;
    bb.proxy.stamp = pass_;
}

void PhysicsWorld::RefilterAll() {
    matrixChanged_ = false;
    const std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* rb : bodies) {
        RemoveBodyFromWorld(*rb);
        AddBodyToWorld(*rb);
    }
    // No copy is needed here, as adding an object again leaves standalone_ itself alone.
    for (Collider* c : standalone_)
        if (c->binding_->inWorld) AddStandaloneToWorld(*c);
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() { SyncFromTransforms(false); }

void PhysicsWorld::SyncFromTransforms(bool applyPendingMoves) {
    Flush();
    if (matrixChanged_) RefilterAll();
    // Nothing has moved or been re-parented since the last walk: a query asked in between finds
    // every object where it was. (Queries and triggers read layers live; a walk after a layer
    // change looks at every object, and takes the new layer into Bullet's pair filter there.)
    const uint64_t transforms = Transform::ChangeCount();
    if (!applyPendingMoves && transforms == syncedTransforms_) return;
    syncedTransforms_ = transforms;
    const uint64_t layers = GameObject::LayerChangeCount();
    const bool everything = layers != syncedLayers_;
    syncedLayers_ = layers;
    SyncWork& work = impl_->work;
    TakeMoved(work, everything);
    for (Rigidbody* rb : work.bodies) SyncBody(*rb, applyPendingMoves, work);
    RebuildChangedBodies(work);
    for (Collider* c : work.colliders) SyncStandalone(*c, work);
    impl_->ForgetContacts(work.rescaled);
    Flush();
}

void PhysicsWorld::ColliderMoved(Collider& c) {
    ColliderBinding& b = *c.binding_;
    // A solid part of a body moves inside the body's shape: the body looks at its parts.
    if (b.solidOnBody && b.body) {
        BodyMoved(*b.body);
        return;
    }
    if (b.moved) return;
    b.moved = true;
    movedColliders_.push_back(&c);
}

void PhysicsWorld::BodyMoved(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (bb.moved) return;
    bb.moved = true;
    movedBodies_.push_back(&rb);
}

void PhysicsWorld::ForgetMoved(Collider& c) {
    ColliderBinding& b = *c.binding_;
    if (!b.moved) return;
    b.moved = false;
    movedColliders_.erase(std::find(movedColliders_.begin(), movedColliders_.end(), &c));
}

void PhysicsWorld::ForgetMoved(Rigidbody& rb) {
    BodyBinding& bb = *rb.binding_;
    if (!bb.moved) return;
    bb.moved = false;
    movedBodies_.erase(std::find(movedBodies_.begin(), movedBodies_.end(), &rb));
}

// The objects this sync looks at, in the order of the world's lists (the order of Bullet's calls
// decides its pair order, and so the simulation): every one after a layer change, else those whose
// transform changed. A moved body out of the world waits for its return; its pose is taken then.
void PhysicsWorld::TakeMoved(SyncWork& work, bool everything) {
    work.bodies.clear();
    work.colliders.clear();
    work.rebuild.clear();
    work.relayer.clear();
    work.rescaled.clear();
    // Reading each matrix before its flag drops keeps the promise that the next change is told.
    for (Collider* c : movedColliders_) {
        ColliderBinding& b = *c->binding_;
        b.moved = false;
        c->transform().localToWorldMatrix();
        if (b.solidOnBody && b.body) BodyMoved(*b.body);
        else if (!everything && b.inWorld && b.standaloneIndex != kNoIndex) work.colliders.push_back(c);
    }
    movedColliders_.clear();
    std::vector<Rigidbody*> waiting;
    for (Rigidbody* rb : movedBodies_) {
        BodyBinding& bb = *rb->binding_;
        if (!bb.inWorld) {
            waiting.push_back(rb);
            continue;
        }
        bb.moved = false;
        rb->transform().localToWorldMatrix();
        if (!everything) work.bodies.push_back(rb);
    }
    movedBodies_.swap(waiting);
    if (everything) {
        work.bodies = bodies_;
        work.colliders = standalone_;
        looks_ += bodies_.size() + standalone_.size();
        return;
    }
    std::sort(work.bodies.begin(), work.bodies.end(),
              [](const Rigidbody* a, const Rigidbody* b) { return a->binding_->bodyIndex < b->binding_->bodyIndex; });
    std::sort(work.colliders.begin(), work.colliders.end(), [](const Collider* a, const Collider* b) {
        return a->binding_->standaloneIndex < b->binding_->standaloneIndex;
    });
    looks_ += work.bodies.size() + work.colliders.size();
}

// A body takes its pending MovePosition/MoveRotation (before a step) or its transform's new pose.
void PhysicsWorld::SyncBody(Rigidbody& rb, bool applyPendingMoves, SyncWork& work) {
    BodyBinding& bb = *rb.binding_;
    btRigidBody& body = *bb.body;
    btDiscreteDynamicsWorld& world = impl_->world;
    const Transform& t = rb.transform();
    if (rb.gameObject().layer() != bb.cachedLayer) work.relayer.push_back(&rb);
    if (applyPendingMoves && (bb.hasPendingPosition || bb.hasPendingRotation)) {
        btTransform x = body.getWorldTransform();
        if (bb.hasPendingPosition) {
            x.setOrigin(ToBt(bb.pendingPosition));
            bb.frozenPosition = bb.pendingPosition;
        }
        if (bb.hasPendingRotation) {
            x.setRotation(ToBt(bb.pendingRotation));
            bb.frozenBasis = x.getBasis();
        }
        body.setWorldTransform(x);
        if (!rb.isKinematic_) {
            body.setInterpolationWorldTransform(x);
            body.activate(true);
        }
        world.updateSingleAabb(&body);
        bb.proxy.stamp = pass_;
        ++poses_;
        return;
    }
    const glm::mat4& m = t.localToWorldMatrix();
    if (m != bb.cachedWorld) {
        bb.cachedWorld = m;
        const glm::vec3 scale = t.lossyScale();
        if (scale != bb.cachedScale) {
            Collider* sole = SoleScalableCollider(rb);
            if (!sole || !RescaleInPlace(*sole, scale)) {
                work.rebuild.push_back(&rb);
                return;
            }
            RescaleBody(rb);
            work.rescaled.push_back(&body);
        }
        const btTransform x = ObjectPose(t);
        body.setWorldTransform(x);
        if (!rb.isKinematic_) {
            body.setInterpolationWorldTransform(x);
            body.activate(true);
        }
        bb.frozenPosition = t.position();
        bb.frozenBasis = x.getBasis();
        world.updateSingleAabb(&body);
        bb.proxy.stamp = pass_;
        ++poses_;
    }
    if (bb.compound) {
        // Colliders on child objects move inside the body's compound shape.
        for (Collider* c : bb.bound) {
            if (!c->binding_->solidOnBody || &c->gameObject() == &rb.gameObject()) continue;
            if (c->transform().localToWorldMatrix() != c->binding_->cachedWorld) {
                work.rebuild.push_back(&rb);
                break;
            }
        }
    }
}

// Bodies on a new layer go back into the world through the pair filter; bodies whose parts moved
// or scaled are built again.
void PhysicsWorld::RebuildChangedBodies(SyncWork& work) {
    for (Rigidbody* rb : work.relayer) {
        RemoveBodyFromWorld(*rb);
        AddBodyToWorld(*rb);
    }
    for (Rigidbody* rb : work.rebuild) {
        for (Collider* c : rb->binding_->bound)
            if (c->binding_->solidOnBody) MarkDirty(*c);
        RemoveBodyFromWorld(*rb);
        MarkDirty(*rb);
    }
}

// A static collider or trigger follows its transform; a solid one wakes the bodies around its old
// and new place, which would otherwise sleep on through the change.
void PhysicsWorld::SyncStandalone(Collider& c, SyncWork& work) {
    ColliderBinding& b = *c.binding_;
    if (!b.inWorld) return;
    const Transform& t = c.transform();
    if (c.layer() != b.cachedLayer) {
        AddStandaloneToWorld(c);
        return;
    }
    const glm::mat4& m = t.localToWorldMatrix();
    if (m == b.cachedWorld) return;
    b.cachedWorld = m;
    const bool solid = !c.isTrigger();
    const glm::vec3 scale = t.lossyScale();
    if (scale != b.cachedScale) {
        if (solid) impl_->Wake(*b.object);
        if (!RescaleInPlace(c, scale)) {
            MarkDirty(c);
            return;
        }
        work.rescaled.push_back(b.object.get());
    }
    if (solid) impl_->Wake(*b.object);
    b.object->setWorldTransform(ObjectPose(t) * b.offset);
    impl_->world.updateSingleAabb(b.object.get());
    if (b.triggerLeaf) {
        btDbvtVolume bounds = TriggerBounds(*b.object);
        impl_->triggers.update(b.triggerLeaf, bounds);
    }
    if (solid) impl_->Wake(*b.object);
    b.proxy.stamp = pass_;
    ++poses_;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        BodyBinding& bb = *rb->binding_;
        Transform& t = rb->transform();
        const bool hadPending = bb.hasPendingPosition || bb.hasPendingRotation;
        if (rb->isKinematic_) {
            if (!hadPending) continue;
            if (bb.hasPendingPosition) t.SetPosition(bb.pendingPosition);
            if (bb.hasPendingRotation) t.SetRotation(bb.pendingRotation);
            bb.hasPendingPosition = bb.hasPendingRotation = false;
            bb.cachedWorld = t.localToWorldMatrix();
            continue;
        }
        bb.hasPendingPosition = bb.hasPendingRotation = false;
        btRigidBody& body = *bb.body;
        if (!body.isActive()) continue;
        btTransform& x = body.getWorldTransform();
        const RigidbodyConstraints k = rb->constraints_;
        // Frozen components come back from the kept values so that no float drift builds up.
        glm::vec3 p = ToGlm(x.getOrigin());
        if (HasAll(k, RigidbodyConstraints::FreezePositionX)) p.x = bb.frozenPosition.x;
        if (HasAll(k, RigidbodyConstraints::FreezePositionY)) p.y = bb.frozenPosition.y;
        if (HasAll(k, RigidbodyConstraints::FreezePositionZ)) p.z = bb.frozenPosition.z;
        x.setOrigin(ToBt(p));
        const bool rotationFrozen = HasAll(k, RigidbodyConstraints::FreezeRotation);
        if (rotationFrozen) {
            x.setBasis(bb.frozenBasis);
            t.SetPosition(p);
        } else {
            t.SetPositionAndRotation(p, ToGlm(x.getRotation()));
        }
        bb.cachedWorld = t.localToWorldMatrix();
        bb.proxy.stamp = pass_;
    }
    // Bounds of the bodies the step moved, so that the trigger pass sees where they are now: the
    // dynamic ones, in the world's order as its own pass would take them. Kinematic bodies never
    // sleep, so that pass would bound each of them again though only a sync moves them (and bounds
    // them there); the world's next step bounds them all the same.
    const btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* obj = objects[i];
        if (obj->isActive() && !obj->isStaticOrKinematicObject()) impl_->world.updateSingleAabb(obj);
    }
}

// Only lists the body; the pose waits in its pending fields. If a body is listed twice, its second
// entry finds the flags already cleared.
void PhysicsWorld::QueueMove(Rigidbody& rb) { moves_.emplace_back(&rb); }

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    // Bodies without a Bullet body (no solid collider) move their transform directly; the rest
    // take their pending pose into Bullet below and write it back after the step.
    std::vector<Ref<Rigidbody>> moves;
    moves.swap(moves_);
    for (auto& r : moves) {
        Rigidbody* rb = r.Get();
        if (!rb) continue;
        if (rb->binding_->inWorld) {
            BodyMoved(*rb);  // the sync below takes its pending pose
            continue;
        }
        BodyBinding& bb = *rb->binding_;
        if (bb.hasPendingPosition) rb->transform().SetPosition(bb.pendingPosition);
        if (bb.hasPendingRotation) rb->transform().SetRotation(bb.pendingRotation);
        bb.hasPendingPosition = bb.hasPendingRotation = false;
    }
    SyncFromTransforms(true);
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBack();
    // Triggers on moved bodies and transforms changed by nothing but the write-back follow now.
    SyncFromTransforms(false);
    RunTriggerPass();
}

// ---- triggers -------------------------------------------------------------------------------

void PhysicsWorld::UpdateTriggers() {
    // No simulation here, so queued moves stay pending until the next FixedStep.
    SyncFromTransforms(false);
    RunTriggerPass();
}

// A solid on a body has no proxy in the world itself, so the body's proxy, stamped when the body
// moves, speaks for it. Null means not in the world.
const Proxy* PhysicsWorld::CurrentProxy(const Collider& c) const {
    const ColliderBinding& b = *c.binding_;
    if (b.solidOnBody) {
        const BodyBinding& bb = *b.body->binding_;
        return bb.inWorld ? &bb.proxy : nullptr;
    }
    return b.inWorld ? &b.proxy : nullptr;
}

void PhysicsWorld::RunTriggerPass() {
    const uint64_t pass = pass_;
    auto moved = [&](const Collider* c) {
        const Proxy* p = CurrentProxy(*c);
        return !p || p->stamp >= pass;
    };
    // Every collider in the pair list is registered (an unregistered one is purged at once), so the
    // lists hold plain pointers.
    std::vector<Pair>& current = impl_->current;
    current.clear();
    for (const Pair& p : pairs_)
        if (!moved(p.a) && !moved(p.b)) current.push_back(p);
    std::vector<std::pair<Collider*, Collider*>>& found = impl_->found;
    found.clear();
    std::vector<btCollisionObject*>& scratch = impl_->candidates;
    TriggerSink sink;
    sink.matrix = matrix_;
    sink.pass = pass;
    sink.out = &found;
    // A trigger that stood still can only gain or lose a pair with something that moved. When fewer
    // objects moved than triggers stood still, the moved ones look for the still triggers around
    // them instead of every still trigger looking for them: the same pairs, fewer broadphase tests.
    std::vector<btCollisionObject*>& movedObjects = impl_->movedObjects;
    movedObjects.clear();
    size_t stillTriggers = 0;
    for (Collider* c : standalone_) {
        const ColliderBinding& b = *c->binding_;
        if (!b.inWorld) continue;
        if (b.proxy.stamp >= pass) movedObjects.push_back(b.object.get());
        else if (c->isTrigger()) ++stillTriggers;
    }
    for (Rigidbody* rb : bodies_)
        if (rb->binding_->proxy.stamp >= pass) movedObjects.push_back(rb->binding_->body.get());
    const bool fromMoved = movedObjects.size() < stillTriggers;
    for (Collider* c : standalone_) {
        ColliderBinding& b = *c->binding_;
        if (!c->isTrigger() || !b.inWorld) continue;
        sink.selfMoved = b.proxy.stamp >= pass;
        if (fromMoved && !sink.selfMoved) continue;
        sink.self = c;
        sink.selfBody = b.body;
        CollectOverlaps(impl_->world, *b.object, sink, scratch);
    }
    if (fromMoved) FindStillTriggers(impl_->world, impl_->triggers, impl_->triggerStack, movedObjects, sink, scratch);
    for (auto& [x, y] : found) {
        const bool xFirst = x->InstanceId() < y->InstanceId();
        Collider* a = xFirst ? x : y;
        Collider* b = xFirst ? y : x;
        current.push_back({a->InstanceId(), b->InstanceId(), a, b});
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair& l, const Pair& r) { return l.idA == r.idA && l.idB == r.idB; }),
                  current.end());

    std::vector<const Pair*>& exits = impl_->exits;
    std::vector<const Pair*>& enters = impl_->enters;
    std::vector<const Pair*>& stays = impl_->stays;
    exits.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current.size()) {
        if (j == current.size() || (i < pairs_.size() && pairs_[i] < current[j])) {
            exits.push_back(&pairs_[i++]);
        } else if (i == pairs_.size() || current[j] < pairs_[i]) {
            enters.push_back(&current[j++]);
        } else {
            stays.push_back(&current[j]);
            ++i;
            ++j;
        }
    }
    // Snapshot: callbacks may destroy, deactivate or move anything, including the pair lists.
    std::vector<TriggerEvent> nested;
    std::vector<TriggerEvent>& events = delivering_ ? nested : impl_->events;
    events.clear();
    for (const auto& [kind, list] : {std::pair{kExit, &exits}, std::pair{kEnter, &enters}, std::pair{kStay, &stays}})
        for (const Pair* p : *list) events.push_back({kind, p->idA, p->idB, p->a, p->b});
    pairs_.swap(current);  // the old list's room serves the next pass
    ++pass_;
    DeliverAll(events);
}

// An enter or stay is still due while its pair is in the list (both colliders registered); an exit
// while neither collider has been unregistered since the snapshot.
bool PhysicsWorld::StillDue(const TriggerEvent& e) const {
    // Only an unregistration takes pairs out of the list while events are delivered.
    if (e.kind != kExit) return unregisteredDuringDelivery_ == 0 || HasPair(e.idA, e.idB);
    return !GoneDuringDelivery(e.idA) && !GoneDuringDelivery(e.idB);
}

void PhysicsWorld::DeliverAll(const std::vector<TriggerEvent>& events) {
    const bool outer = !delivering_;
    delivering_ = true;
    for (const TriggerEvent& e : events) {
        if (!StillDue(e)) continue;
        Deliver(e.kind, *e.a, *e.b);
        if (!StillDue(e)) continue;
        Deliver(e.kind, *e.b, *e.a);
    }
    if (!outer) return;
    delivering_ = false;
    gone_.clear();
    unregisteredDuringDelivery_ = 0;
    retiredReceivers_.clear();
}

bool PhysicsWorld::GoneDuringDelivery(uint64_t id) const {
    return !gone_.empty() && std::find(gone_.begin(), gone_.end(), id) != gone_.end();
}

// Expects the smaller id first, as the pairs store it; the other order would find nothing.
bool PhysicsWorld::HasPair(uint64_t a, uint64_t b) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(a, b),
                               [](const Pair& p, const std::pair<uint64_t, uint64_t>& k) {
                                   return p.idA != k.first ? p.idA < k.first : p.idB < k.second;
                               });
    return it != pairs_.end() && it->idA == a && it->idB == b;
}

void PhysicsWorld::Purge(const Collider& c) {
    const uint64_t id = c.InstanceId();
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [id](const Pair& p) { return p.idA == id || p.idB == id; }),
        pairs_.end());
}

const std::vector<Ref<Behaviour>>& PhysicsWorld::Receivers(Collider& self) {
    TriggerReceivers& cache = self.binding_->receivers;
    const GameObject& own = self.gameObject();
    const GameObject* bodyObject = nullptr;
    if (Rigidbody* rb = self.binding_->body)
        if (&rb->gameObject() != &own) bodyObject = &rb->gameObject();
    const uint32_t bodyVersion = bodyObject ? bodyObject->componentsVersion() : 0;
    if (cache.list && cache.selfVersion == own.componentsVersion() && cache.bodyObject == bodyObject &&
        cache.bodyVersion == bodyVersion)
        return *cache.list;
    auto list = std::make_unique<std::vector<Ref<Behaviour>>>();
    uint16_t callbacks = 0;
    for (const GameObject* go : {&own, bodyObject}) {
        if (!go) continue;
        for (const auto& comp : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get()))
                if (b->callbacks() & Behaviour::kTriggerEvents) {
                    list->emplace_back(b);
                    callbacks |= b->callbacks() & Behaviour::kTriggerEvents;
                }
    }
    cache.callbacks = callbacks;
    cache.selfVersion = own.componentsVersion();
    cache.bodyObject = bodyObject;
    cache.bodyVersion = bodyVersion;
    RetireReceivers(cache);
    cache.list = std::move(list);
    return *cache.list;
}

void PhysicsWorld::RetireReceivers(TriggerReceivers& cache) {
    // A list being walked by a delivery lives on until the trigger pass ends.
    if (delivering_ && cache.list) retiredReceivers_.push_back(std::move(cache.list));
    cache.list.reset();
}

void PhysicsWorld::Deliver(int kind, Collider& self, Collider& other) {
    const uint64_t selfId = self.InstanceId();
    const uint64_t otherId = other.InstanceId();
    const std::vector<Ref<Behaviour>>& receivers = Receivers(self);
    const uint16_t callback = kind == kEnter  ? Behaviour::kOnTriggerEnter
                              : kind == kStay ? Behaviour::kOnTriggerStay
                                              : Behaviour::kOnTriggerExit;
    if (!(self.binding_->receivers.callbacks & callback)) return;  // nobody here takes this kind
    for (size_t i = 0; i < receivers.size(); ++i) {
        Behaviour* b = receivers[i].Get();
        if (!b || !(b->callbacks() & callback) || !b->gameObject().activeInHierarchy()) continue;
        if (GoneDuringDelivery(selfId) || GoneDuringDelivery(otherId)) return;
        switch (kind) {
            case kEnter: b->OnTriggerEnter(other); break;
            case kStay: b->OnTriggerStay(other); break;
            default: b->OnTriggerExit(other); break;
        }
    }
}

// ---- queries --------------------------------------------------------------------------------

void PhysicsWorld::Overlap(void* shapePtr, const glm::vec3& center, const glm::quat& orientation, uint32_t layerMask,
                           QueryTriggerInteraction triggers, size_t limit, std::vector<Collider*>& out) {
    SyncFromTransforms(false);
    btCollisionObject probe;
    probe.setCollisionShape(static_cast<btCollisionShape*>(shapePtr));
    btTransform pose;
    pose.setOrigin(ToBt(center));
    pose.setRotation(ToBt(glm::normalize(orientation)));
    probe.setWorldTransform(pose);
    QuerySink sink;
    sink.mask = layerMask;
    sink.ignoreTriggers = triggers == QueryTriggerInteraction::Ignore;
    sink.limit = limit;
    sink.out = &out;
    // No callback runs inside: the scratch is free whenever a query is asked.
    CollectOverlaps(impl_->world, probe, sink, impl_->candidates);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& orientation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    std::vector<Collider*> out;
    Overlap(&box, center, orientation, layerMask, triggers, static_cast<size_t>(-1), out);
    return out;
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    std::vector<Collider*>& out = impl_->firstFound;
    out.clear();
    Overlap(&box, center, orientation, layerMask, triggers, 1, out);
    return !out.empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(std::abs(radius), 1e-4f));
    std::vector<Collider*> out;
    Overlap(&sphere, center, glm::quat(1, 0, 0, 0), layerMask, triggers, static_cast<size_t>(-1), out);
    return out;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit, QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    // A direction without length cannot be normalised. The negated tests also turn away NaN, for
    // which each comparison is false.
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
    // An infinite or very large range is cut to 1e7, because the end point of the ray must be
    // finite.
    const float distance = std::isfinite(maxDistance) ? std::min(maxDistance, 1e7f) : 1e7f;
    SyncFromTransforms(false);
    const glm::vec3 dir = direction / len;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    RayCallback cb;
    cb.mask = layerMask;
    cb.ignoreTriggers = triggers == QueryTriggerInteraction::Ignore;
    impl_->world.rayTest(from, to, cb);
    // On a miss the caller's hit structure keeps what it held before.
    if (!cb.hitCollider) return false;
    if (hit) {
        hit->collider = cb.hitCollider;
        // The fraction is the share of the whole ray: 0.25 of a 40 unit ray gives a distance of
        // 10.
        hit->distance = cb.m_closestHitFraction * distance;
        hit->point = origin + dir * hit->distance;
        const glm::vec3 n = ToGlm(cb.normal);
        // A zero normal stays zero, since normalising it would divide by zero.
        hit->normal = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0);
    }
    return true;
}

}  // namespace engine
