/*
 * Keeps calculateOffset as the direction from the looked-at point to the camera, and each physics
 * step turns it into a position. Follow normalizes it and scales it by distance, so the swing
 * routines may write vectors of other lengths. A game type change or a side turn only sets a new
 * direction, at once or through a routine that runs per frame.
 */
#include "game/movement/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameController.h"
#include "game/movement/PlayerController.h"

namespace game {

namespace {

// A vector too short to divide by gives the level mine direction instead of NaN.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec3(0.0f, 0.0f, -1.0f);
}

float UnsignedAngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float d = glm::dot(SafeNormalize(a), SafeNormalize(b));
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    return glm::degrees(std::acos(std::clamp(d, -1.0f, 1.0f)));
}

glm::vec3 RotateAbout(const glm::vec3& v, const glm::vec3& axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis) * v;
}

}  // namespace

// Both are unit vectors: at 35 degrees the surface direction is about (0, 0.57, -0.82), above the
// miner and toward negative z.
glm::vec3 CameraFollow::DirectionFor(GameType type) const {
    if (type == GameType::Mine) return {0.0f, 0.0f, -1.0f};
    const float a = glm::radians(angleOffset);
    return {0.0f, std::sin(a), -std::cos(a)};
}

void CameraFollow::SetTarget(engine::Transform* newTarget) {
    target = newTarget ? &newTarget->gameObject() : nullptr;
}

engine::Transform* CameraFollow::Target() const {
    engine::GameObject* t = target.Get();
    return t ? &t->transform() : nullptr;
}

// Leaves a set target alone and retries the lookup on each call, so a miner who appears after
// Start is still picked up.
void CameraFollow::EnsureTarget() {
    if (target) return;
    if (PlayerController* player = PlayerController::Object()) target = &player->gameObject();
}

void CameraFollow::Start() {
    engine::Transform* parent = transform().parent();
    oldParent = parent ? &parent->gameObject() : nullptr;
    calculateOffset = DirectionFor(GameController::GetGameType());
    EnsureTarget();
}

void CameraFollow::FixedUpdate() { Follow(); }

void CameraFollow::Follow() {
    EnsureTarget();
    engine::Transform* t = Target();
    if (!t) return;
    const glm::vec3 lookAt = t->position() + offset;
    engine::Transform& self = transform();
    self.SetPosition(lookAt + SafeNormalize(calculateOffset) * distance);
    self.LookAt(lookAt);
}

void CameraFollow::ChangeTypeCamera(bool cameraAnimation) {
    if (CameraFollow* camera = Instance()) camera->RunChangeType(cameraAnimation);
}

void CameraFollow::RunChangeType(bool cameraAnimation) {
    // Two swings would both write calculateOffset, so the old one stops first.
    if (animChangeGameType.IsRunning()) StopCoroutine(animChangeGameType);
    animChangeGameType.Reset();
    EnsureTarget();
    const GameType type = GameController::GetGameType();
    const glm::vec3 end = DirectionFor(type);
    engine::Transform* t = Target();
    // Measured from where the camera really is, so a swing cut short continues from its current
    // view without a jump.
    const glm::vec3 start = t ? transform().position() - (t->position() + offset) : calculateOffset;
    if (!cameraAnimation || !isActiveAndEnabled()) {
        calculateOffset = end;
        return;
    }
    const float theta = UnsignedAngleDegrees(start, end);
    // Theta has no sign, so the type supplies it: turning (0, 0, -1) by +35 degrees about x lifts
    // it to (0, 0.57, -0.82), and the mine swing turns it back.
    const float sign = type == GameType::Base ? 1.0f : -1.0f;
    animChangeGameType = StartCoroutine(SwingGameType(start, end, theta, sign), "ChangeGameType");
}

engine::Routine CameraFollow::SwingGameType(glm::vec3 start, glm::vec3 end, float theta, float sign) {
    float elapsed = 0.0f;
    while (elapsed < kSwingSeconds) {
        calculateOffset = RotateAbout(start, {1.0f, 0.0f, 0.0f}, sign * theta * elapsed / kSwingSeconds);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    calculateOffset = end;
}

bool CameraFollow::ChangeRotateCamera(CameraRotate cameraRotate, bool cameraAnimation) {
    CameraFollow* camera = Instance();
    if (!camera) return cameraRotate == CameraRotate::Default;
    return camera->RunChangeRotate(cameraRotate, cameraAnimation);
}

bool CameraFollow::RunChangeRotate(CameraRotate request, bool cameraAnimation) {
    // Asking for the side already held toggles back to the default view.
    if (request != CameraRotate::Default && request == currentRotate) request = CameraRotate::Default;
    currentRotate = request;
    const glm::vec3 start = calculateOffset;
    glm::vec3 end = start;
    engine::Rigidbody* body = PlayerController::Rigidbody();
    using engine::RigidbodyConstraints;
    if (request == CameraRotate::Right || request == CameraRotate::Left) {
        // From (0, 0, -1), Right gives (1, 0, 0) and Left gives (-1, 0, 0).
        end = RotateAbout(start, {0.0f, 1.0f, 0.0f}, request == CameraRotate::Right ? -90.0f : 90.0f);
        // Seen from the side the miner walks along z, so x is frozen; the default view swaps the
        // two.
        if (body) body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    } else {
        end = DirectionFor(GameController::GetGameType()) * distance + offset;
        if (body) body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    }
    if (!cameraAnimation || !isActiveAndEnabled())
        calculateOffset = end;
    else
        StartCoroutine(SwingSide(start, end));
    return request == CameraRotate::Default;
}

engine::Routine CameraFollow::SwingSide(glm::vec3 start, glm::vec3 end) {
    float elapsed = 0.0f;
    while (elapsed < kSwingSeconds) {
        // A straight blend shortens the vector midway; Follow normalizes it, so the distance
        // holds.
        calculateOffset = glm::mix(start, end, elapsed / kSwingSeconds);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    calculateOffset = end;
}

void CameraFollow::SetParent(engine::Transform* newParent) {
    if (CameraFollow* camera = Instance()) camera->transform().SetParent(newParent);
}

void CameraFollow::SetDefaultParent() {
    CameraFollow* camera = Instance();
    if (!camera) return;
    engine::GameObject* parent = camera->oldParent.Get();
    camera->transform().SetParent(parent ? &parent->transform() : nullptr);
    camera->SetEnabled(true);
}

void CameraFollow::SetDebugSettings(const CameraSettings& newSettings) {
    distance = newSettings.Distance;
    angleOffset = newSettings.Angle;
    // The direction is cached, so a new angle has no effect until it is recomputed.
    calculateOffset = DirectionFor(GameController::GetGameType());
}

}  // namespace game
