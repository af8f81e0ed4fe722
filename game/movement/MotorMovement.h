// MotorMovement: drives the miner's rigid body for the player controller (a plain object it owns):
// free walking on the surface, the shaft climb and sideways walking underground.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class MotorMovement {
public:
    explicit MotorMovement(engine::Rigidbody& body);

    engine::Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    engine::Transform* transform() const;

    // Faces the input and runs along it; the vertical velocity is kept, so falling is undisturbed.
    void MoveToDirectionBase(const glm::vec3& joystickValue);
    // A non-zero move climbs at that velocity; zero hangs the miner still (kinematic).
    void MoveToDirectionStairs(const glm::vec3& move);
    // Walks along the main camera's right axis, keeping the vertical velocity.
    void MoveToDirectionMine(float joystickValue);

    // The main camera's right axis (world x when there is no camera).
    static glm::vec3 CameraRight();

private:
    engine::Ref<engine::Rigidbody> rigidbody_;
};

}  // namespace game
