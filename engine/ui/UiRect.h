// UiRect: an axis-aligned rectangle in screen pixels, y growing upwards from the bottom edge.
// The result of the UI layout pass; a plain value.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f, 0.0f};
    glm::vec2 max{0.0f, 0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges count as inside, so a press on a button's border still hits it.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Share some area (touching edges do not).
    bool Overlaps(const UiRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
