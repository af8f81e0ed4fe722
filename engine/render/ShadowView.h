// ShadowView: how the sun sees a frame's shadow square: the light's view, turned with the sun only,
// and the box in that view an orthographic map of the square covers. The renderer draws its shadow
// map from it and the render pass keeps in the frame whatever stands in it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

struct ShadowView {
    glm::mat4 view{1.0f};
    glm::vec3 centre{0.0f};  // the square's centre in the light's view
    float radius = 0.0f;     // half the square's side
    float reach = 0.0f;      // how deep the box runs each way along the light

    static ShadowView Of(const RenderFrame& frame);
    // The light's view-projection of the box, grown by `side` across the light and `depth` along it.
    glm::mat4 ViewProjection(float side = 0.0f, float depth = 0.0f) const;
};

}  // namespace engine
