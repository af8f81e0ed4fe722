#include "engine/scene_render/CameraView.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"

namespace engine {

Camera CameraView::ToCamera() const {
    Camera camera;
    camera.position = transform().position();
    camera.rotation = transform().rotation();
    camera.fovYDegrees = fieldOfView;
    camera.nearPlane = nearClipPlane;
    camera.farPlane = farClipPlane;
    return camera;
}

Camera CameraView::ToCamera(float aspect) const {
    Camera camera = ToCamera();
    camera.fovYDegrees = VerticalFieldOfView(aspect);
    camera.position += ShakeOffset();
    return camera;
}

void CameraView::Shake(float amplitude, float seconds) {
    // A new kick never cuts a stronger one short.
    if (ShakeOffset() != glm::vec3(0.0f) && amplitude < shakeAmplitude_) return;
    shakeStart_ = Time::unscaledTime();
    shakeAmplitude_ = std::max(0.0f, amplitude);
    shakeSeconds_ = std::max(0.0f, seconds);
}

glm::vec3 CameraView::ShakeOffset() const {
    // Subtracting in double before narrowing keeps the small difference exact enough however long
    // the clock has run.
    const float t = static_cast<float>(Time::unscaledTime() - shakeStart_);
    if (shakeSeconds_ <= 0.0f || t < 0.0f || t >= shakeSeconds_) return glm::vec3(0.0f);
    // The strength falls in a straight line: amplitude 0.2 over 0.5 s leaves k = 0.1 at t = 0.25.
    const float k = shakeAmplitude_ * (1.0f - t / shakeSeconds_);
    const glm::vec3 right = transform().right(), up = transform().up();
    // Two unlike frequencies and phases keep the eye from swinging along one straight line.
    return k * (right * std::sin(t * 83.0f + 0.4f) + up * std::sin(t * 67.0f + 1.9f));
}

float CameraView::HorizontalFor(float verticalDegrees, float aspect) {
    // Aspect scales the tangent of the half angle, not the angle: 60 degrees at 16:9 gives about
    // 91.5, not 106.7.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect));
}

float CameraView::VerticalFieldOfView(float aspect) const {
    if (minHorizontalFieldOfView <= 0.0f || aspect <= 0.0f ||
        HorizontalFor(fieldOfView, aspect) >= minHorizontalFieldOfView)
        return fieldOfView;
    const float wanted =
        glm::degrees(2.0f * std::atan(std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspect));
    return std::min(wanted, std::max(maxFieldOfView, fieldOfView));
}

void CameraView::OnEnable() { Runtime::Current().Module<RenderSystem>().Add(*this); }

void CameraView::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindModule<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
