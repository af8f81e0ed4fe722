// PhysicsWorld: the runtime module that owns the Bullet world. Reached through
// Runtime::Current().Module<PhysicsWorld>(). Each fixed step, after every FixedUpdate, it syncs moved
// transforms into Bullet, steps exactly dt, writes dynamic bodies back and delivers trigger events.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;

namespace detail {
struct Proxy;
struct TriggerReceivers;
}  // namespace detail

class PhysicsWorld : public RuntimeModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Layers that `layer` collides with (bit = layer).
    uint32_t CollisionMask(int layer) const;

    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& orientation, uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    // Whether anything is in the box: stops at the first collider found.
    bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                  uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit* hit, QueryTriggerInteraction triggers);

    // Builds pending shapes and bodies and pushes transform changes into Bullet (queries do this themselves).
    void SyncTransforms();
    // The trigger pass alone: finds overlapping pairs, diffs them with the last pass and delivers
    // enter/stay/exit. FixedStep runs it after stepping; public so that it can be measured.
    void UpdateTriggers();

    // Counts for tests and measurements.
    size_t SimulatedBodyCount() const { return bodies_.size(); }
    size_t StandaloneObjectCount() const { return standalone_.size(); }
    size_t TriggerPairCount() const { return pairs_.size(); }
    // Objects the syncs have looked at, and poses they have taken into Bullet, since the start.
    uint64_t SyncLookCount() const { return looks_; }
    uint64_t SyncPoseCount() const { return poses_; }

    // For Collider and Rigidbody.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void ColliderShapeChanged(Collider& c);
    void ColliderTriggerChanged(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void BodyTypeChanged(Rigidbody& rb);
    void BodyPropertiesChanged(Rigidbody& rb);
    void QueueMove(Rigidbody& rb);
    static Rigidbody* FindLiveBody(const Collider& c);
    // From the bindings: the watched transform (or a parent) changed.
    void ColliderMoved(Collider& c);
    void BodyMoved(Rigidbody& rb);

private:
    struct Impl;
    struct SyncWork;
    struct Pair {
        uint64_t idA, idB;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    struct TriggerEvent {
        int kind;
        uint64_t idA, idB;
        Collider* a;  // touched only while StillDue says it is registered
        Collider* b;
    };

    void Flush();
    void RunTriggerPass();
    const detail::Proxy* CurrentProxy(const Collider& c) const;
    void SyncFromTransforms(bool applyPendingMoves);
    void TakeMoved(SyncWork& work, bool everything);
    void SyncBody(Rigidbody& rb, bool applyPendingMoves, SyncWork& work);
    void RebuildChangedBodies(SyncWork& work);
    void SyncStandalone(Collider& c, SyncWork& work);
    void ForgetMoved(Collider& c);
    void ForgetMoved(Rigidbody& rb);
    void Bind(Collider& c);
    void Unbind(Collider& c);
    void RebuildCollider(Collider& c);
    bool RescaleInPlace(Collider& c, const glm::vec3& scale);
    void RescaleBody(Rigidbody& rb);
    static Collider* SoleScalableCollider(Rigidbody& rb);
    void RebuildBody(Rigidbody& rb);
    void ApplyBodyProperties(Rigidbody& rb);
    void AddBodyToWorld(Rigidbody& rb);
    void RemoveBodyFromWorld(Rigidbody& rb);
    void AddStandaloneToWorld(Collider& c);
    void RemoveStandaloneFromWorld(Collider& c, bool wakeNeighbours);
    void MarkDirty(Collider& c);
    void MarkDirty(Rigidbody& rb);
    void WriteBack();
    void Purge(const Collider& c);
    bool HasPair(uint64_t a, uint64_t b) const;
    bool StillDue(const TriggerEvent& e) const;
    void DeliverAll(const std::vector<TriggerEvent>& events);
    bool GoneDuringDelivery(uint64_t id) const;
    void Deliver(int kind, Collider& self, Collider& other);
    const std::vector<Ref<Behaviour>>& Receivers(Collider& self);
    void RetireReceivers(detail::TriggerReceivers& cache);
    void RefilterAll();
    void Overlap(void* shape, const glm::vec3& center, const glm::quat& orientation, uint32_t layerMask,
                 QueryTriggerInteraction triggers, size_t limit, std::vector<Collider*>& out);

    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint32_t matrix_[32];
    bool matrixChanged_ = false;
    // Transform::ChangeCount and GameObject::LayerChangeCount at the last walk over the objects.
    uint64_t syncedTransforms_ = ~uint64_t{0};
    uint64_t syncedLayers_ = ~uint64_t{0};
    uint64_t looks_ = 0;
    uint64_t poses_ = 0;
    uint64_t pass_ = 1;  // trigger pass counter; a proxy changed since the last pass carries stamp == pass_

    std::vector<Collider*> standalone_;  // colliders with their own Bullet object (static or trigger)
    std::vector<Rigidbody*> bodies_;     // bodies whose Bullet body is in the world
    std::vector<Ref<Collider>> dirtyColliders_;
    std::vector<Ref<Rigidbody>> dirtyBodies_;
    std::vector<Ref<Rigidbody>> moves_;      // bodies with a MovePosition/MoveRotation for the next step
    std::vector<Collider*> movedColliders_;  // whose transform changed since the last sync (unordered)
    std::vector<Rigidbody*> movedBodies_;
    std::vector<Collider*> registeredColliders_;  // for teardown only (unordered)
    std::vector<Rigidbody*> registeredBodies_;
    std::vector<Pair> pairs_;  // sorted; pairs overlapping at the last trigger pass
    // While trigger events are delivered: colliders unregistered since the pass's snapshot, and
    // receiver lists replaced while one may still be walked.
    bool delivering_ = false;
    std::vector<uint64_t> gone_;
    size_t unregisteredDuringDelivery_ = 0;  // re-registering takes an id out of gone_, not this
    std::vector<std::unique_ptr<const std::vector<Ref<Behaviour>>>> retiredReceivers_;
};

}  // namespace engine
