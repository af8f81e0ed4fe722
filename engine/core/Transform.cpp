#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TransformObserver.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // Values a hair under 360 come from rounding; read them as 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuatToEuler takes the matrix apart in this same order, so
    // the two must change together.
    return glm::normalize(qy * qx * qz);
}

// The angles name the same rotation but not always the triple that made it. Pitch comes from asin
// and stays within 90 degrees of level, so (120, 0, 0) reads back as about (60, 180, 180).
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // m = Ry * Rx * Rz; glm indexes m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // For this order the element is -sin(x). Rounding can push it just past 1, where asin would
    // give NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0, z = 0;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll share one axis; give it all to yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkDirty() const {
    ++changeCount_;
    // Told before the early return: an observer may have read this matrix since it went dirty
    // (reading a child's makes its parents clean, not the other way round).
    for (TransformObserver* o = observers_; o; o = o->nextObserver_) o->TransformChanged();
    if (dirty_) return;  // descendants of a dirty node are already dirty
    dirty_ = true;
    for (const Transform* c : children_) c->MarkDirty();
}

void Transform::AddObserver(TransformObserver& observer) {
    localToWorldMatrix();
    observer.nextObserver_ = observers_;
    observers_ = &observer;
}

void Transform::RemoveObserver(TransformObserver& observer) {
    for (TransformObserver** link = &observers_; *link; link = &(*link)->nextObserver_)
        if (*link == &observer) {
            *link = observer.nextObserver_;
            observer.nextObserver_ = nullptr;
            return;
        }
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is composed from quaternions rather than taken out of world_, so scale in
            // the chain can't distort it.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag first makes MarkDirty walk the children even if this node was already
    // dirty; otherwise it would return at once. The other local setters do the same.
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ along with the matrix.
    localToWorldMatrix();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotations between levels, so it is approximate
    // when a rotated child sits under a non-uniform scale. A parent of (2, 2, 2) and a child of
    // (3, 1, 1) give (6, 2, 2).
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for local; a root's local rotation is its world rotation.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Nearly parallel vectors have a cross product close to zero, which can't be normalized.
    // Looking straight up with the default up vector therefore uses +z instead.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Columns right, up, forward with right = up x forward (left-handed basis).
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Needs an invertible world matrix, so no axis in the chain may have zero scale.
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

// Unlinks both sides but leaves the local pose and dirty flag alone; SetParent settles those
// afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, ParentMode mode) {
    // Keeping the same parent changes neither sibling order nor links, and OnParentChanged is not
    // called.
    if (newParent == parent_) {
        if (mode == ParentMode::ZeroLocal) {
            SetLocalPosition(glm::vec3(0));
            SetLocalRotation(glm::quat(1, 0, 0, 0));
            SetLocalScale(glm::vec3(1));
        }
        return;
    }
    // Parenting under one's own descendant would make a cycle.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        assert(false && "SetParent would create a cycle");
        return;
    }
    // The world pose must be read before the links change, since it depends on the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = newParent;
    // A newly attached child becomes the last sibling.
    if (newParent) newParent->children_.push_back(this);

    switch (mode) {
        case ParentMode::KeepWorld: {
            localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
            localRotation_ = newParent ? glm::normalize(glm::inverse(newParent->rotation()) * worldRot) : worldRot;
            const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1);
            // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An
            // axis where the parent is 0 keeps the world value, avoiding a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                    ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                    ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
            break;
        }
        case ParentMode::KeepLocal: break;
        case ParentMode::ZeroLocal:
            localPosition_ = glm::vec3(0);
            localRotation_ = glm::quat(1, 0, 0, 0);
            localScale_ = glm::vec3(1);
            break;
    }
    dirty_ = false;
    MarkDirty();
    // Runs last, so the owner sees the final links and pose.
    gameObject_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject_->RootIndex();
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after this child is removed: in [A, B, C], moving A to 2 gives
    // [B, C, A]. Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this node, so a transform counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
