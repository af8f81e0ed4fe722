#include "engine/scene_render/LineRenderer.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"

namespace engine {

void LineRenderer::AppendSegments(std::vector<LineSegment>& out) const {
    if (points.size() < 2 || width <= 0.0f) return;
    // The matrix moves the points only; width goes out unscaled, in world units.
    const glm::mat4& m = transform().localToWorldMatrix();
    auto world = [&](const glm::vec3& p) { return useWorldSpace ? p : glm::vec3(m * glm::vec4(p, 1.0f)); };
    const float gap = gapLength > 0.0f ? gapLength : dashLength;
    const float period = dashLength + gap;
    // Distance along the whole line where the current segment starts, so dashes run on across corners.
    float along = 0.0f;
    // Whole periods look the same, so only the fraction counts: an offset of 2.25 shifts the
    // pattern by a quarter period.
    const float shift = period > 0.0f ? std::fmod(textureOffset, 1.0f) * period : 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 a = world(points[i - 1]);
        const glm::vec3 b = world(points[i]);
        const float length = glm::length(b - a);
        // Repeated points have no direction, and the division below would fail on them.
        if (length <= 0.0f) continue;
        if (dashLength <= 0.0f) {
            out.push_back({a, b, colour, width});
            continue;
        }
        const glm::vec3 dir = (b - a) / length;
        // Pattern position at the segment start; dashes occupy [0, dashLength) of each period.
        float phase = std::fmod(along - shift, period);
        // fmod keeps the sign of its first argument. With dash and gap 0.3 and offset 0.25, the
        // shift is 0.15 and phase goes from -0.15 to 0.45.
        if (phase < 0.0f) phase += period;
        // Starting at or before the segment lets a dash already under way at the corner be drawn
        // from there. In the example above, t = -0.45 yields nothing and the next dash covers 0.15
        // to 0.45.
        float t = -phase;
        for (; t < length; t += period) {
            const float s = std::max(t, 0.0f);
            const float e = std::min(t + dashLength, length);
            if (e > s) out.push_back({a + dir * s, a + dir * e, colour, width});
        }
        along += length;
    }
}

void LineRenderer::OnEnable() { Runtime::Current().Module<RenderSystem>().Add(*this); }

void LineRenderer::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* rs = Runtime::Current().FindModule<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
