/*
 * Setters that report a shape change only when the value differs, and the conversion of centre and
 * radius into a Bullet sphere with a local offset.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBindings.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

glm::vec3 SphereCollider::worldCenter() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (center_ * t.lossyScale());
}

void SphereCollider::BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool) const {
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
    // producing an empty sphere.
    const float r = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 1e-4f);
    out.shape = std::make_unique<btSphereShape>(r);
    out.offset.setIdentity();
    out.offset.setOrigin(detail::ToBt(center_ * scale));
}

}  // namespace engine
