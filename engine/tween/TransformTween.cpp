#include "engine/tween/TransformTween.h"

namespace engine {

TransformTween::TransformTween(GameObject& target, TransformChannel channel, const glm::vec3& to)
    : target_(target), channel_(channel), to_(to) {
    SetOwner(&target);
}

// The single number fills all three components of to_, so to_[axis_] finds it whichever axis is
// chosen.
TransformTween::TransformTween(GameObject& target, TransformChannel channel, TweenAxis axis, float to)
    : target_(target), channel_(channel), axis_(static_cast<int>(axis)), to_(to) {
    SetOwner(&target);
}

glm::vec3 TransformTween::Read(const Transform& t) const {
    switch (channel_) {
        case TransformChannel::Position: return t.position();
        case TransformChannel::LocalPosition: return t.localPosition();
        case TransformChannel::LocalScale: return t.localScale();
    }
    return t.localPosition();
}

void TransformTween::Write(Transform& t, const glm::vec3& v) const {
    switch (channel_) {
        case TransformChannel::Position: t.SetPosition(v); return;
        case TransformChannel::LocalPosition: t.SetLocalPosition(v); return;
        case TransformChannel::LocalScale: t.SetLocalScale(v); return;
    }
}

void TransformTween::Capture() {
    GameObject* go = target_.Get();
    if (!go) return;
    from_ = Read(go->transform());
    if (axis_ < 0) {
        end_ = relative ? from_ + to_ : to_;
    } else {
        end_ = from_;
        // With 2 on this axis and a relative 3 the end is 5, and half way gives 3.5.
        end_[axis_] = relative ? from_[axis_] + to_[axis_] : to_[axis_];
    }
}

void TransformTween::Apply(float eased) {
    GameObject* go = target_.Get();
    if (!go) return;
    Transform& t = go->transform();
    // At exactly 1 the stored end is used, since the sum could miss it by a rounding error.
    const glm::vec3 value = eased == 1.0f ? end_ : from_ + (end_ - from_) * eased;
    if (axis_ < 0) {
        Write(t, value);
        return;
    }
    // Only our axis: the others keep whatever moved them since the last step.
    glm::vec3 current = Read(t);
    current[axis_] = value[axis_];
    Write(t, current);
}

}  // namespace engine
