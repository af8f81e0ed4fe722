// CapsuleCollider: a capsule of `radius` and total `height` (caps included) along the local axis
// `direction` (0 = x, 1 = y, 2 = z) around the local `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

private:
    void BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool forDynamicBody) const override;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
