// BoxCollider: an oriented box around the object, `center` and `size` in local units (scaled by the
// object's world scale). Both may change at run time; the shape is refitted before the next step.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& s);

private:
    void BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool forDynamicBody) const override;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
