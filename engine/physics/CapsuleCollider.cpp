/*
 * Turns radius, total height and axis into a scaled Bullet capsule. Setters report a shape change
 * only for a new value.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletBindings.h"

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& c) {
    if (c == center_) return;
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (h == height_) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // BuildShape indexes the scale with this value, so it must stay within 0 to 2.
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider: direction {} is not an axis (0, 1 or 2); keeping {}", axis, direction_);
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(detail::ShapeBuilder& out, const glm::vec3& scale, bool) const {
    const glm::vec3 s = glm::abs(scale);
    const int a = direction_;
    // The cross-section stays round, so the larger scale of the other two axes is used. With
    // radius 0.5, height 2, axis 1 and scale (1, 3, 2), across is 2, r is 1, total is 6 and
    // cylinder is 4.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float r = std::max(std::abs(radius_) * across, 1e-4f);
    const float total = std::abs(height_) * s[a];
    // A height below the diameter leaves a sphere, as the caps meet.
    const float cylinder = std::max(total - 2.0f * r, 0.0f);
    // Bullet's height excludes the caps; its plain capsule lies along y.
    switch (a) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    out.offset.setIdentity();
    out.offset.setOrigin(detail::ToBt(center_ * scale));
}

}  // namespace engine
