/*
 * Writes facing and velocity straight to the miner's rigid body, which is looked up on each call
 * so that a move after its destruction does nothing. The stairs mode also switches the kinematic
 * flag; the two walking modes leave it as they find it, so a caller leaving the stairs has to
 * restore it.
 */
#include "game/movement/MotorMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/movement/CameraFollow.h"

namespace game {

MotorMovement::MotorMovement(engine::Rigidbody& body) : rigidbody_(body) {}

engine::Transform* MotorMovement::transform() const {
    engine::Rigidbody* body = rigidbody_.Get();
    return body ? &body->transform() : nullptr;
}

void MotorMovement::MoveToDirectionBase(const glm::vec3& joystickValue) {
    engine::Rigidbody* body = rigidbody_.Get();
    if (!body) return;
    engine::Transform& tf = body->transform();
    tf.LookAt(tf.position() + joystickValue);
    // Only the yaw is kept so that a tilted pose never pushes the miner into or off the ground.
    const float yaw = tf.eulerAngles().y;
    // The input's length is the speed: (3, 0, 4) runs at 5 units per second along the yaw. Zero
    // input stops him horizontally.
    const glm::vec3 run =
        engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(0, 0, 1) * glm::length(joystickValue);
    body->SetVelocity({run.x, body->velocity().y, run.z});
}

void MotorMovement::MoveToDirectionStairs(const glm::vec3& move) {
    engine::Rigidbody* body = rigidbody_.Get();
    if (!body) return;
    if (glm::length(move) > 0.0f) {
        body->SetIsKinematic(false);
        body->SetVelocity(move);
    } else {
        body->SetIsKinematic(true);
    }
}

void MotorMovement::MoveToDirectionMine(float joystickValue) {
    engine::Rigidbody* body = rigidbody_.Get();
    if (!body) return;
    engine::Transform& tf = body->transform();
    const glm::vec3 right = CameraRight();
    // The sign picks the side: with right = (1, 0, 0), -2 faces him along -x and moves him at 2
    // units per second.
    tf.LookAt(tf.position() + right * joystickValue);
    body->SetVelocity(right * joystickValue + glm::vec3(0, 1, 0) * body->velocity().y);
}

glm::vec3 MotorMovement::CameraRight() {
    if (CameraFollow* camera = CameraFollow::Instance()) return camera->transform().right();
    return {1.0f, 0.0f, 0.0f};
}

}  // namespace game
