#include "game/movement/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/CameraView.h"
#include "engine/scene_render/RenderSystem.h"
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

glm::vec3 CameraFollow::DirectionFor(GameType type) const {
    if (type == GameType::Mine) return {0.0f, 0.0f, -1.0f};
    const float a = glm::radians(Portrait() ? portraitSurface.angle : angleOffset);
    return {0.0f, std::sin(a), -std::cos(a)};
}

float CameraFollow::ScreenAspect() {
    if (engine::Runtime::HasCurrent())
        if (auto* render = engine::Runtime::Current().FindModule<engine::RenderSystem>()) {
            const glm::ivec2 size = render->ViewportSize();
            if (size.x > 0 && size.y > 0) return static_cast<float>(size.x) / static_cast<float>(size.y);
        }
    return 16.0f / 9.0f;
}

float CameraFollow::DistanceFor(GameType type) const {
    if (!Portrait()) return distance;
    return type == GameType::Mine ? distance * kPortraitMineZoom : portraitSurface.distance;
}

glm::vec3 CameraFollow::LookAtFor(const glm::vec3& at) const {
    glm::vec3 look = at + offset;
    const bool portrait = Portrait();
    if (GameController::GetGameType() != GameType::Mine) {
        if (portrait) {
            look.z += portraitSurface.lead;
            look.z = std::min(look.z, std::max(at.z, surfaceBackZ - portraitSurface.backRoom));
        }
        return look;
    }
    if (currentRotate != CameraRotate::Default) return look;
    const auto* lens = gameObject().GetComponent<engine::CameraView>();
    const float aspect = ScreenAspect();
    const float fov = lens ? lens->VerticalFieldOfView(aspect) : 50.0f;
    const float height = 2.0f * DistanceFor(GameType::Mine) * std::tan(glm::radians(fov) * 0.5f);
    const float width = height * aspect;
    // The tunnel the miner walks in: the one whose floor is nearest under his feet.
    const Tunnel* tunnel = nullptr;
    for (const Tunnel& t : tunnels)
        if (!tunnel || std::abs(at.y - t.y) < std::abs(at.y - tunnel->y)) tunnel = &t;
    if (tunnel && std::abs(at.y - tunnel->y) < 3.0f) {
        // No higher than a strip of the island's top and sky: above it there is nothing to see.
        look.y = std::min(look.y, surfaceY + kMineSkyRoom - height * 0.5f);
        // Stopped short of the ends while he is in the tunnel; past an end (a secret cave, a lift
        // beyond it) the view goes with him.
        if (at.x >= tunnel->xMin && at.x <= tunnel->xMax) {
            const float lo = tunnel->xMin + width * (0.5f - kEndWallShare);
            const float hi = tunnel->xMax - width * (0.5f - kEndWallShare);
            look.x = lo <= hi ? std::clamp(look.x, lo, hi) : (tunnel->xMin + tunnel->xMax) * 0.5f;
            look.x = std::clamp(look.x, at.x - width * 0.35f, at.x + width * 0.35f);
        }
    }
    return look;
}

void CameraFollow::SetTarget(engine::Transform* newTarget) { target = newTarget ? &newTarget->gameObject() : nullptr; }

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
    // A portrait phone sees less across than the island's authored view: it keeps its own field of
    // view and frames by distance instead of opening the lens to a fish-eye.
    if (auto* lens = gameObject().GetComponent<engine::CameraView>()) {
        if (authoredMinHorizontalFov_ < 0.0f) authoredMinHorizontalFov_ = lens->minHorizontalFieldOfView;
        lens->minHorizontalFieldOfView = Portrait() ? 0.0f : authoredMinHorizontalFov_;
    }
    // The framing's shift from the miner eases in, so a new tunnel's ends or the surface's lead
    // never jerk the view.
    const glm::vec3 wanted = LookAtFor(t->position()) - (t->position() + offset);
    const float dt = engine::Time::deltaTime();
    if (!shiftPlaced_ || dt <= 0.0f) shift_ = wanted;
    else shift_ += (wanted - shift_) * (1.0f - std::exp(-dt * kShiftRate));
    shiftPlaced_ = true;
    engine::Transform& self = transform();
    if (onVoyage_) {
        // Placed afresh each step: the boat carries the view along. The island's framing above
        // goes on easing meanwhile, so the view comes back to the miner as it always did.
        glm::vec3 back = t->position() - voyageShore_;
        back.y = 0.0f;
        back = glm::angleAxis(glm::radians(voyage.yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * SafeNormalize(back);
        const float a = glm::radians(voyage.angle);
        const glm::vec3 lookAt = t->position() + offset - back * voyage.lead;
        const glm::vec3 direction = back * std::cos(a) + glm::vec3(0.0f, std::sin(a), 0.0f);
        self.SetPosition(lookAt + direction * (Portrait() ? voyage.portraitDistance : voyage.distance));
        self.LookAt(lookAt);
        return;
    }
    const glm::vec3 lookAt = t->position() + offset + shift_;
    self.SetPosition(lookAt + SafeNormalize(calculateOffset) * DistanceFor(GameController::GetGameType()));
    self.LookAt(lookAt);
}

void CameraFollow::ChangeTypeCamera(bool cameraAnimation) {
    if (CameraFollow* camera = Instance()) camera->RunChangeType(cameraAnimation);
}

void CameraFollow::RunChangeType(bool cameraAnimation) {
    if (animChangeGameType.IsRunning()) StopCoroutine(animChangeGameType);
    animChangeGameType.Reset();
    EnsureTarget();
    const GameType type = GameController::GetGameType();
    const glm::vec3 end = DirectionFor(type);
    engine::Transform* t = Target();
    const glm::vec3 start = t ? transform().position() - LookAtFor(t->position()) : calculateOffset;
    if (!cameraAnimation || !isActiveAndEnabled()) {
        calculateOffset = end;
        return;
    }
    const float theta = UnsignedAngleDegrees(start, end);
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
    if (request != CameraRotate::Default && request == currentRotate) request = CameraRotate::Default;
    currentRotate = request;
    const glm::vec3 start = calculateOffset;
    glm::vec3 end = start;
    engine::Rigidbody* body = PlayerController::Rigidbody();
    using engine::RigidbodyConstraints;
    if (request == CameraRotate::Right || request == CameraRotate::Left) {
        end = RotateAbout(start, {0.0f, 1.0f, 0.0f}, request == CameraRotate::Right ? -90.0f : 90.0f);
        if (body) body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    } else {
        end = DirectionFor(GameController::GetGameType()) * distance + offset;
        if (body) body->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
    }
    if (!cameraAnimation || !isActiveAndEnabled()) calculateOffset = end;
    else StartCoroutine(SwingSide(start, end));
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

void CameraFollow::FrameVoyage(const glm::vec3& shore) {
    if (CameraFollow* camera = Instance()) {
        camera->onVoyage_ = true;
        camera->voyageShore_ = shore;
    }
}

void CameraFollow::EndVoyage() {
    if (CameraFollow* camera = Instance()) camera->onVoyage_ = false;
}

void CameraFollow::SetDebugSettings(const CameraSettings& newSettings) {
    // The sliders move a portrait phone's surface view by as much as the authored one.
    portraitSurface.distance = std::max(1.0f, portraitSurface.distance + newSettings.Distance - distance);
    portraitSurface.angle = std::clamp(portraitSurface.angle + newSettings.Angle - angleOffset, 5.0f, 89.0f);
    distance = newSettings.Distance;
    angleOffset = newSettings.Angle;
    calculateOffset = DirectionFor(GameController::GetGameType());
}

}  // namespace game
