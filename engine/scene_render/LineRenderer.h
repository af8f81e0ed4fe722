// LineRenderer: a polyline of camera-facing ribbons (guide lines, the pick's handle, stick limbs).
// A dash length above 0 draws it dashed, and textureOffset slides the dashes along it, so a caller
// that advances the offset each frame gets a scrolling guide line. Gathered by the RenderSystem.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class LineRenderer : public Behaviour {
public:
    std::vector<glm::vec3> points;
    bool useWorldSpace = true;  // false: points are in the object's local frame
    float width = 0.05f;
    glm::vec4 colour{1.0f};
    float dashLength = 0.0f;     // 0: solid
    float gapLength = 0.0f;      // between dashes; defaults to the dash length when 0
    float textureOffset = 0.0f;  // in dash periods (1 moves the pattern one dash plus gap)

    // Appends this line's segments (dashed when asked) in world space.
    void AppendSegments(std::vector<LineSegment>& out) const;

    void OnEnable() override;
    void OnDisable() override;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t registryIndex = npos;
};

}  // namespace engine
