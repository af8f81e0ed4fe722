#include "engine/scene_render/CameraView.h"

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
    return camera;
}

float CameraView::HorizontalFor(float verticalDegrees, float aspect) {
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect));
}

float CameraView::VerticalFieldOfView(float aspect) const {
    if (minHorizontalFieldOfView <= 0.0f || aspect <= 0.0f || HorizontalFor(fieldOfView, aspect) >= minHorizontalFieldOfView)
        return fieldOfView;
    const float wanted = glm::degrees(2.0f * std::atan(std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspect));
    return std::min(wanted, std::max(maxFieldOfView, fieldOfView));
}

void CameraView::OnEnable() {
    Runtime::Current().Module<RenderSystem>().Add(*this);
}

void CameraView::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindModule<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
