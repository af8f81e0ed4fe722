#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Camera Camera::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    Camera camera;
    camera.position = eye;
    glm::vec3 forward = target - eye;
    if (glm::dot(forward, forward) < 1e-12f) forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, -1), forward);  // looking straight up/down
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    // Columns are where the camera's local x, y, z axes point in the world.
    camera.rotation = glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
    return camera;
}

glm::vec3 Camera::Forward() const { return glm::normalize(rotation * glm::vec3(0, 0, 1)); }
glm::vec3 Camera::Right() const { return glm::normalize(rotation * glm::vec3(1, 0, 0)); }
glm::vec3 Camera::Up() const { return glm::normalize(rotation * glm::vec3(0, 1, 0)); }

glm::mat4 Camera::View() const {
    if (useExplicitMatrices) return explicitView;
    return glm::lookAtLH(position, position + Forward(), Up());
}

glm::mat4 Camera::Projection(float aspect) const {
    if (useExplicitMatrices) return explicitProjection;
    const float fov = glm::radians(std::clamp(fovYDegrees, 1.0f, 179.0f));
    const float nearZ = std::max(nearPlane, 1e-4f);
    // Keeps far beyond near so the depth range cannot collapse: near 0.1 with far 0 gives 0.1001.
    const float farZ = std::max(farPlane, nearZ * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect > 0.0f ? aspect : 1.0f, nearZ, farZ);
}

glm::vec3 Camera::EyePosition() const {
    if (!useExplicitMatrices) return position;
    // The inverse view maps the camera's origin to the world, so its fourth column is the eye.
    return glm::vec3(glm::inverse(explicitView)[3]);
}

ScreenPoint Camera::WorldToScreen(const glm::vec3& point, const Viewport& viewport) const {
    ScreenPoint result;
    const glm::vec4 viewPoint = View() * glm::vec4(point, 1.0f);
    const glm::vec4 clip = Projection(viewport.Aspect()) * viewPoint;
    result.depth = viewPoint.z;
    // With the built-in perspective w equals view-space z, so dividing here would blow up at the
    // eye or mirror points behind it.
    if (clip.w <= 1e-6f) {
        result.behind = true;
        return result;
    }
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // With x = 0 and width 800, an ndc.x of 0.5 lands on pixel 600.
    result.pixel.x = viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width;
    result.pixel.y = viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height;
    return result;
}

ScreenRay Camera::ScreenToRay(const glm::vec2& pixel, const Viewport& viewport) const {
    const float w = viewport.width > 0.0f ? viewport.width : 1.0f;
    const float h = viewport.height > 0.0f ? viewport.height : 1.0f;
    const glm::vec2 ndc{(pixel.x - viewport.x) / w * 2.0f - 1.0f, (pixel.y - viewport.y) / h * 2.0f - 1.0f};
    const glm::mat4 inverse = glm::inverse(ViewProjection(viewport.Aspect()));
    // Unprojects the pixel at both ends of GL's clip depth, -1 and 1; dividing by w then undoes
    // the perspective.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    ScreenRay ray;
    ray.origin = glm::vec3(nearPoint);
    const glm::vec3 direction = glm::vec3(farPoint - nearPoint);
    ray.direction = glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : Forward();
    return ray;
}

}  // namespace engine
