/*
 * Turns a local centre and size into a scaled Bullet box, and reports a shape change only when a
 * value really differs.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletBindings.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& s) {
    if (s == size_) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool) const {
    // Degenerate boxes (a block shrunk to nothing) stay valid for Bullet.
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    // btBoxShape takes half extents: size 2 at scale -3 gives a half extent of 3.
    out.shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    out.offset.setIdentity();
    // The offset keeps the sign of the scale, so mirroring moves the centre.
    out.offset.setOrigin(detail::ToBt(center_ * scale));
}

}  // namespace engine
