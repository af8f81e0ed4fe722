#include "engine/tween/RotateTween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

RotateTween::RotateTween(GameObject& target, bool local, const glm::quat& to)
    : target_(target), local_(local), to_(glm::normalize(to)) {
    SetOwner(&target);
}

RotateTween::RotateTween(GameObject& target, const glm::vec3& ownAxis, float degrees)
    : target_(target), local_(true), turn_(true), degrees_(degrees) {
    SetOwner(&target);
    const float len = glm::length(ownAxis);
    // Written as a negation so that a NaN length fails too; axis_ then keeps its default, up.
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        Log::Warning("Tween: turn about a zero axis on '{}'; turning about up instead", target.name());
    } else {
        axis_ = ownAxis / len;
    }
}

void RotateTween::Capture() {
    GameObject* go = target_.Get();
    if (!go) return;
    const Transform& t = go->transform();
    from_ = local_ ? t.localRotation() : t.rotation();
    if (turn_) {
        end_ = from_ * glm::angleAxis(glm::radians(degrees_), axis_);
    } else {
        end_ = relative ? glm::normalize(from_ * to_) : to_;
    }
}

void RotateTween::Apply(float eased) {
    GameObject* go = target_.Get();
    if (!go) return;
    glm::quat q;
    if (eased == 1.0f) {
        q = end_;
    } else if (turn_) {
        q = from_ * glm::angleAxis(glm::radians(degrees_ * eased), axis_);
    } else {
        q = glm::slerp(from_, end_, eased);  // takes the short way round
    }
    Transform& t = go->transform();
    if (local_) t.SetLocalRotation(q);
    else t.SetRotation(q);
}

}  // namespace engine
