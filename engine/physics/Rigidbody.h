// Rigidbody: puts its object (and the colliders on it and its children) under physics control.
// Owned by its GameObject. Kinematic bodies follow their transform (or MovePosition/MoveRotation);
// dynamic ones are simulated each fixed step and written back to the transform. A body with no solid
// collider has no Bullet object at all, so standing pieces that only carry a kinematic body cost nothing.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;
class Collider;

namespace detail {
struct BodyBinding;
}

enum class ForceMode {
    Force,           // mass-scaled, over the next step
    Acceleration,    // mass-independent, over the next step
    Impulse,         // mass-scaled, at once
    VelocityChange,  // mass-independent, at once
};

// Per world axis freezes, applied through Bullet's linear and angular factors. Frozen position
// components and a fully frozen rotation are also restored exactly after every step.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Switching keeps the pose and zeroes both velocities.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    float mass() const { return mass_; }
    void SetMass(float value);
    // Linear and angular drag per second (velocity shrinks by 1 / (1 + drag * dt) each step).
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // The body goes to this pose at the next physics step (the transform follows after the step).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);
    glm::vec3 position() const;
    glm::quat rotation() const;

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    glm::vec3 velocity_{0.0f};  // while no Bullet body exists (or kinematic)
    glm::vec3 angularVelocity_{0.0f};
    std::unique_ptr<detail::BodyBinding> binding_;
};

}  // namespace engine
