// Physics: static queries and settings of the current runtime's PhysicsWorld (overlap tests, ray casts,
// the 32x32 layer collision matrix, gravity). Main thread only; queries see trigger colliders unless told not to.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction { Collide, Ignore };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  // borrowed for the current call
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                             uint32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                         const glm::quat& orientation = glm::quat(1, 0, 0, 0), uint32_t layerMask = AllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e6f,
                        uint32_t layerMask = AllLayers, RaycastHit* hit = nullptr,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Ignored layer pairs neither collide nor raise trigger events.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // Pushes transform changes made since the last step into the physics world now.
    static void SyncTransforms();
};

}  // namespace engine
