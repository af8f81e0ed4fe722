// Internal to engine/physics: the Bullet state behind each Collider and Rigidbody, and glm <-> Bullet
// conversions. Owned by the component it belongs to; created and updated by the PhysicsWorld.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TransformObserver.h"

namespace engine {

class Behaviour;
class GameObject;
class Collider;
class Rigidbody;
class PhysicsWorld;
class Transform;

namespace detail {

constexpr size_t kNoIndex = static_cast<size_t>(-1);

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Set as the user pointer of every Bullet object we put in the world.
struct Proxy {
    Collider* collider = nullptr;  // a standalone collider object
    Rigidbody* body = nullptr;     // a rigid body carrying its solid colliders
    uint64_t stamp = 0;            // trigger pass during which it last changed
};

struct ShapeBuilder {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;             // storage of a triangle-mesh shape
    btTransform offset = btTransform::getIdentity();  // shape pose in the object's (unscaled) frame
    // The shape holds unscaled points and takes the world scale as its local scaling, so a scale
    // change is one setLocalScaling instead of a new shape (and, on a body, a re-add).
    bool scalesInPlace = false;
};

// Behaviours on a collider's object and on its body's object that take trigger events, in
// component order: the receivers of its events. Kept until either object's components change.
struct TriggerReceivers {
    uint32_t selfVersion = 0;
    const GameObject* bodyObject = nullptr;
    uint32_t bodyVersion = 0;
    std::unique_ptr<const std::vector<Ref<Behaviour>>> list;
    uint16_t callbacks = 0;  // the trigger callbacks any of them overrides
};

// Each binding watches its component's transform while registered, so that a sync looks at what moved.
struct ColliderBinding final : TransformObserver {
    Collider* self = nullptr;
    PhysicsWorld* world = nullptr;
    bool registered = false;
    size_t registeredIndex = kNoIndex;
    Rigidbody* body = nullptr;  // live body it is bound to
    bool solidOnBody = false;   // its shape is part of the body's collision shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    btTransform offset = btTransform::getIdentity();
    bool shapeDirty = true;
    bool queued = false;
    bool builtForDynamic = false;
    bool scalesInPlace = false;
    TriggerReceivers receivers;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    btDbvtNode* triggerLeaf = nullptr;          // a standalone trigger's leaf in the world's trigger tree
    bool inWorld = false;
    size_t standaloneIndex = kNoIndex;
    Proxy proxy;
    glm::mat4 cachedWorld{0.0f};
    glm::vec3 cachedScale{0.0f};
    int cachedLayer = -1;
    bool moved = false;  // waits in the world's list of moved colliders

    void TransformChanged() override;
};

struct BodyBinding final : TransformObserver {
    Rigidbody* self = nullptr;
    PhysicsWorld* world = nullptr;
    bool registered = false;
    size_t registeredIndex = kNoIndex;
    std::vector<Collider*> bound;  // every collider bound to this body (solid and trigger)
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    bool shapeDirty = false;
    bool queued = false;
    bool inWorld = false;
    size_t bodyIndex = kNoIndex;
    Proxy proxy;
    glm::mat4 cachedWorld{0.0f};
    glm::vec3 cachedScale{0.0f};
    int cachedLayer = -1;
    bool hasPendingPosition = false;
    bool hasPendingRotation = false;
    glm::vec3 pendingPosition{0.0f};
    glm::quat pendingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Exact values kept for frozen axes (positions) and a fully frozen rotation.
    glm::vec3 frozenPosition{0.0f};
    btMatrix3x3 frozenBasis = btMatrix3x3::getIdentity();
    bool moved = false;  // waits in the world's list of moved bodies

    void TransformChanged() override;
};

// Object pose (position and rotation, no scale) as a Bullet transform.
btTransform ObjectPose(const Transform& t);

}  // namespace detail
}  // namespace engine
