// Camera: the view a frame is drawn from, plus the world/screen conversions built on it.
// Plain data filled by the game's camera each frame and copied into the RenderFrame.
// Left-handed: +x right, +y up, +z forward; an unrotated camera looks along +z.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A pixel rectangle; y counts up from the bottom edge, as GL does.
struct Viewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Viewport() = default;
    Viewport(float w, float h) : width(w), height(h) {}
    Viewport(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    float Aspect() const { return height > 0.0f ? width / height : 1.0f; }
};

struct ScreenPoint {
    glm::vec2 pixel{0.0f};  // y from the bottom edge
    float depth = 0.0f;     // distance along the view direction (view-space z)
    bool behind = false;    // the point is at or behind the camera plane; pixel is then meaningless
};

struct ScreenRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera {
public:
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovYDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    // When set, these replace the matrices built from the fields above.
    bool useExplicitMatrices = false;
    glm::mat4 explicitView{1.0f};
    glm::mat4 explicitProjection{1.0f};

    static Camera LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }
    // World position of the eye, read back from the view matrix when explicit matrices are used.
    glm::vec3 EyePosition() const;

    ScreenPoint WorldToScreen(const glm::vec3& point, const Viewport& viewport) const;
    // The ray from the eye through a pixel (y from the bottom edge), starting on the near plane.
    ScreenRay ScreenToRay(const glm::vec2& pixel, const Viewport& viewport) const;
};

}  // namespace engine
