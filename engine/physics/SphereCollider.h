// SphereCollider: a sphere of `radius` around the local `center`. The world radius is scaled by the
// largest axis of the object's world scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    // Object position plus its rotation applied to the scaled local centre.
    glm::vec3 worldCenter() const;

private:
    void BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool forDynamicBody) const override;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
