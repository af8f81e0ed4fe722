#include "engine/render/ShadowView.h"

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ShadowView ShadowView::Of(const RenderFrame& frame) {
    glm::vec3 light = frame.lightDirection;
    light = glm::dot(light, light) > 1e-12f ? glm::normalize(light) : glm::vec3(0, -1, 0);
    const glm::vec3 up = std::abs(light.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    ShadowView s;
    s.view = glm::lookAt(-light, glm::vec3(0.0f), up);
    s.centre = glm::vec3(s.view * glm::vec4(frame.shadow.centre, 1.0f));
    s.radius = frame.shadow.radius;
    s.reach = 2.0f * s.radius + 30.0f;
    return s;
}

glm::mat4 ShadowView::ViewProjection(float side, float depth) const {
    const float r = radius + side, d = reach + depth;
    return glm::ortho(centre.x - r, centre.x + r, centre.y - r, centre.y + r, -centre.z - d, -centre.z + d) * view;
}

}  // namespace engine
