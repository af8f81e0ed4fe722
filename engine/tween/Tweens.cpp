#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

float CheckedDuration(float seconds, const char* what) {
    // NaN, infinity and negatives become 0, which GoTo treats as already over: the end values are
    // applied on the first step past the delay. An infinite duration would never finish.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Warning("Tween: {} with a duration of {} seconds ends at once", what, seconds);
    return 0.0f;
}

Tween Register(std::shared_ptr<TweenCore> core, float duration, const char* what) {
    core->duration = CheckedDuration(duration, what);
    // The manager gets its own shared_ptr, so the tween plays on even if the caller drops the
    // returned handle.
    Tweens::Manager().Add(core);
    return Tween(std::move(core));
}

Tween OnTransform(Transform& target, TransformChannel channel, const glm::vec3& to, float duration, const char* what) {
    return Register(std::make_shared<TransformTween>(target.gameObject(), channel, to), duration, what);
}

Tween OnAxis(Transform& target, TransformChannel channel, TweenAxis axis, float to, float duration, const char* what) {
    return Register(std::make_shared<TransformTween>(target.gameObject(), channel, axis, to), duration, what);
}

template <class T, class G, class S>
Tween Value(Object* owner, G getter, S setter, const T& to, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to);
    // Without an owner nothing ends the tween early except a kill, so whatever the getter and
    // setter touch must outlive it.
    if (owner) core->SetOwner(owner);
    return Register(std::move(core), duration, "TweenValue");
}

}  // namespace

TweenManager& Tweens::Manager() { return Runtime::Current().Module<TweenManager>(); }

Tween Tweens::Move(Transform& target, const glm::vec3& to, float duration) {
    return OnTransform(target, TransformChannel::Position, to, duration, "Move");
}

Tween Tweens::MoveAxis(Transform& target, TweenAxis axis, float to, float duration) {
    return OnAxis(target, TransformChannel::Position, axis, to, duration, "MoveAxis");
}

Tween Tweens::LocalMove(Transform& target, const glm::vec3& to, float duration) {
    return OnTransform(target, TransformChannel::LocalPosition, to, duration, "LocalMove");
}

Tween Tweens::LocalMoveAxis(Transform& target, TweenAxis axis, float to, float duration) {
    return OnAxis(target, TransformChannel::LocalPosition, axis, to, duration, "LocalMoveAxis");
}

Tween Tweens::Rotate(Transform& target, const glm::vec3& eulerDegrees, float duration) {
    // A quaternion holds an orientation, not a count of turns: 370 degrees about one axis ends up
    // the same as 10. Turn is the call for whole angles.
    return Rotate(target, Transform::EulerToQuat(eulerDegrees), duration);
}

Tween Tweens::Rotate(Transform& target, const glm::quat& to, float duration) {
    return Register(std::make_shared<RotateTween>(target.gameObject(), false, to), duration, "Rotate");
}

Tween Tweens::LocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration) {
    return LocalRotate(target, Transform::EulerToQuat(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(Transform& target, const glm::quat& to, float duration) {
    return Register(std::make_shared<RotateTween>(target.gameObject(), true, to), duration, "LocalRotate");
}

Tween Tweens::Turn(Transform& target, const glm::vec3& ownAxis, float degrees, float duration) {
    // Axis and angle travel separately, since 360 degrees turned into a quaternion here would be
    // the same orientation as no turn at all.
    return Register(std::make_shared<RotateTween>(target.gameObject(), ownAxis, degrees), duration, "Turn");
}

Tween Tweens::Scale(Transform& target, const glm::vec3& to, float duration) {
    return OnTransform(target, TransformChannel::LocalScale, to, duration, "Scale");
}

Tween Tweens::Scale(Transform& target, float uniform, float duration) {
    return Scale(target, glm::vec3(uniform), duration);
}

Tween Tweens::ScaleAxis(Transform& target, TweenAxis axis, float to, float duration) {
    return OnAxis(target, TransformChannel::LocalScale, axis, to, duration, "ScaleAxis");
}

Tween Tweens::Path(Transform& target, std::vector<glm::vec3> points, float duration, const PathOptions& options) {
    return Register(std::make_shared<PathTween>(target.gameObject(), std::move(points), options), duration, "Path");
}

Tween Tweens::TweenValue(Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                         float duration) {
    std::function<void(const float&)> set;
    if (setter) set = [s = std::move(setter)](const float& v) { s(v); };
    return Value<float>(owner, std::move(getter), std::move(set), to, duration);
}

Tween Tweens::TweenValue(Object* owner, std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                         const glm::vec2& to, float duration) {
    return Value<glm::vec2>(owner, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::TweenValue(Object* owner, std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                         const glm::vec3& to, float duration) {
    return Value<glm::vec3>(owner, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::TweenValue(Object* owner, std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                         const glm::vec4& to, float duration) {
    return Value<glm::vec4>(owner, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> call, bool realTime, Object* owner) {
    // A plain TweenCore serves here, as its Capture and Apply do nothing. The wait is stored as
    // duration, not delay, so SetDelay adds to it. With SetLoops(3) and 2 seconds the call runs
    // once, after 6 seconds, because Finish comes after the last pass.
    auto core = std::make_shared<TweenCore>();
    core->ease = Ease::Linear;
    core->realTime = realTime;
    // Kept out of onComplete, so the caller can set OnComplete without replacing the call; Finish
    // runs this one first.
    core->finishAction = std::move(call);
    if (owner) core->SetOwner(owner);
    return Register(std::move(core), seconds, "DelayedCall");
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // Added directly, as no duration is given that Register could check.
    Manager().Add(core);
    return Sequence(std::move(core));
}

}  // namespace engine
