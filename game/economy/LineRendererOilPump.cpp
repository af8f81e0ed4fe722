#include "game/economy/LineRendererOilPump.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene_render/LineRenderer.h"

namespace game {

void LineRendererOilPump::ReworkLine() {
    auto* line = gameObject().GetComponent<engine::LineRenderer>();
    if (!line || countPointLine < 1) return;
    const glm::vec3 c(startPoint.x, 0.0f, startPoint.z);
    glm::vec3 r(0.0f, startPoint.y, 0.0f);
    line->points.assign(static_cast<size_t>(countPointLine), c + r);
    // The step is a whole number of degrees, as the pipe was authored; points 0 and 1 coincide.
    const glm::quat step = glm::angleAxis(glm::radians(static_cast<float>(90 / countPointLine)), glm::vec3(0, 0, 1));
    for (int i = 1; i < countPointLine; ++i) {
        line->points[static_cast<size_t>(i)] = c + r;
        r = step * r;
    }
}

}  // namespace game
