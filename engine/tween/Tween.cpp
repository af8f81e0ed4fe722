/*
 * Passes each call on a handle to the TweenCore it shares with its copies, and ignores the call
 * when the handle is empty. Setters return the handle for chaining. Some settings are refused with
 * a warning once the tween has started or sits in a sequence, and unusable numbers are replaced,
 * not rejected.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Tween::Kill() const {
    if (core_) core_->Kill();
}

void Tween::Complete() const {
    if (core_) core_->Complete();
}

Tween& Tween::OnComplete(std::function<void()> call) {
    // A killed tween would never run the callback, yet would keep everything it captured alive.
    if (core_ && core_->IsActive()) core_->onComplete = std::move(call);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (core_ && core_->IsActive()) core_->onUpdate = std::move(call);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!core_) return *this;
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Tween: delay of {} seconds read as 0", seconds);
        seconds = 0.0f;
    }
    if (core_->IsStarted() || core_->InSequence()) {
        Log::Warning("Tween: SetDelay ignored, the tween has started or sits in a sequence");
        return *this;
    }
    core_->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (core_) core_->realTime = realTime;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
    if (!core_) return *this;
    if (count == 0 || count < -1) {
        Log::Warning("Tween: {} loops read as 1", count);
        count = 1;
    }
    // A start does not block this: TweenCore::GoTo reads loops and loopMode on each step, so a
    // change to a running tween counts from the next one.
    if (core_->InSequence()) {
        Log::Warning("Tween: SetLoops ignored, the tween sits in a sequence");
        return *this;
    }
    core_->loops = count;
    core_->loopMode = mode;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (!core_) return *this;
    if (core_->IsStarted()) {
        Log::Warning("Tween: SetRelative ignored, the tween has already started");
        return *this;
    }
    core_->relative = relative;
    return *this;
}

Tween& Tween::SetOwner(Object& owner) {
    if (core_) core_->SetOwner(&owner);
    return *this;
}

}  // namespace engine
