#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up again on each call and not cached, so the result follows Runtime::Current() when that
// changes.
PhysicsWorld& World() { return Runtime::Current().Module<PhysicsWorld>(); }
}  // namespace

// A default-made hit, or one left untouched by a miss, has no collider and gives null, so callers
// must test the result before using it.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return World().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().CheckBox(center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
