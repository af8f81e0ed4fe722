// Tweens: the factory for every tween the game starts: moves, turns, scales and paths on transforms,
// value tweens through getter/setter, delayed calls and sequences. Each one is registered with the
// current Runtime's TweenManager and plays from the next tween pass; the returned handle controls it.
// Transform tweens die silently with their target's object; value tweens and delayed calls with
// their optional owner.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Tweens {
public:
    static TweenManager& Manager();

    // Position in world space; one world axis alone leaves the other two free.
    static Tween Move(Transform& target, const glm::vec3& to, float duration);
    static Tween MoveAxis(Transform& target, TweenAxis axis, float to, float duration);
    static Tween LocalMove(Transform& target, const glm::vec3& to, float duration);
    static Tween LocalMoveAxis(Transform& target, TweenAxis axis, float to, float duration);

    // To Euler angles (degrees, z-x-y) or a rotation, by the shortest way.
    static Tween Rotate(Transform& target, const glm::vec3& eulerDegrees, float duration);
    static Tween Rotate(Transform& target, const glm::quat& to, float duration);
    static Tween LocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform& target, const glm::quat& to, float duration);
    // By a whole angle about one of the object's own axes (e.g. a lid swung +120 degrees about x).
    static Tween Turn(Transform& target, const glm::vec3& ownAxis, float degrees, float duration);

    // Local scale.
    static Tween Scale(Transform& target, const glm::vec3& to, float duration);
    static Tween Scale(Transform& target, float uniform, float duration);
    static Tween ScaleAxis(Transform& target, TweenAxis axis, float to, float duration);

    // Along a path from wherever the object is when the tween starts (see PathKind for the points).
    static Tween Path(Transform& target, std::vector<glm::vec3> points, float duration,
                      const PathOptions& options = {});

    // Any value through a getter (read once, when the tween starts) and a setter. The owner, when
    // given, is the object the lambdas touch: its destruction ends the tween quietly.
    static Tween TweenValue(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                            float duration);
    static Tween TweenValue(Object* owner, std::function<glm::vec2()> getter,
                            std::function<void(const glm::vec2&)> setter, const glm::vec2& to, float duration);
    static Tween TweenValue(Object* owner, std::function<glm::vec3()> getter,
                            std::function<void(const glm::vec3&)> setter, const glm::vec3& to, float duration);
    // Colours (r, g, b, a).
    static Tween TweenValue(Object* owner, std::function<glm::vec4()> getter,
                            std::function<void(const glm::vec4&)> setter, const glm::vec4& to, float duration);

    // Runs `call` after `seconds`, on real time by default (unaffected by the time scale).
    static Tween DelayedCall(float seconds, std::function<void()> call, bool realTime = true, Object* owner = nullptr);

    // An empty timeline to Append / Join into; build it in the same frame.
    static Sequence NewSequence();
};

}  // namespace engine
