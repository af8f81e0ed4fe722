// RotateTween: turns a transform, either to a rotation by the shortest way (world or local), or by
// a whole angle about one of the object's own axes (which may exceed half a turn).
// Made by Tweens; holds its target's object by Ref and dies silently with it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class RotateTween : public TweenCore {
public:
    // To `to` by the shortest way; with SetRelative the end is the start turned by `to`.
    RotateTween(GameObject& target, bool local, const glm::quat& to);
    // By `degrees` about `ownAxis` (in the object's own frame), the whole angle.
    RotateTween(GameObject& target, const glm::vec3& ownAxis, float degrees);

protected:
    void Capture() override;
    void Apply(float eased) override;

private:
    Ref<GameObject> target_;
    bool local_ = false;
    bool turn_ = false;
    glm::quat to_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 axis_{0.0f, 1.0f, 0.0f};
    float degrees_ = 0.0f;
    glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
