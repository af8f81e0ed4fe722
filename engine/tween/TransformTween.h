// TransformTween: tweens a transform's world position, local position or local scale, on all three
// axes or on one. Made by Tweens; holds its target's object by Ref and dies silently with it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"

namespace engine {

enum class TweenAxis { X = 0, Y = 1, Z = 2 };

enum class TransformChannel { Position, LocalPosition, LocalScale };

class TransformTween : public TweenCore {
public:
    // All three axes.
    TransformTween(GameObject& target, TransformChannel channel, const glm::vec3& to);
    // One axis; the other two stay free for anyone else to move.
    TransformTween(GameObject& target, TransformChannel channel, TweenAxis axis, float to);

protected:
    void Capture() override;
    void Apply(float eased) override;

private:
    glm::vec3 Read(const Transform& t) const;
    void Write(Transform& t, const glm::vec3& v) const;

    Ref<GameObject> target_;
    TransformChannel channel_;
    int axis_ = -1;  // -1: all three
    glm::vec3 to_;
    glm::vec3 from_{0.0f};
    glm::vec3 end_{0.0f};
};

}  // namespace engine
