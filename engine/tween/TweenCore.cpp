/*
 * Moves a tween along a timeline of delay plus passes and turns the time into an eased value for
 * Apply. Advance leads to GoTo, which calls Begin once to capture the start values, applies a
 * value per step and calls Finish after the last pass. GoTo and Complete leave a Done or Killed
 * tween alone; Rewind can reopen a Done one. Phase and owner are checked again before Finish,
 * since a callback may have changed either.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

void TweenCore::SetOwner(Object* owner) {
    // Kept apart from the Ref, so a destroyed owner can be told from a tween that never had one.
    hasOwner_ = owner != nullptr;
    owner_.Reset(owner);
}

bool TweenCore::IsActive() const {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return false;
    return !hasOwner_ || owner_.Get() != nullptr;
}

double TweenCore::Length() const {
    const int passes = loops < 0 ? 1 : std::max(loops, 1);
    return static_cast<double>(delay) + static_cast<double>(duration) * passes;
}

bool TweenCore::CheckOwner() {
    if (!hasOwner_ || owner_.Get()) return true;
    Kill();
    return false;
}

void TweenCore::Begin() {
    started_ = true;
    // Set before Capture, so a Kill from inside a getter is not overwritten and the caller's phase
    // check sees it.
    phase_ = Phase::Playing;
    Capture();
}

void TweenCore::ApplyEnd() {
    const int passes = loops < 0 ? 1 : std::max(loops, 1);
    // A yoyo with an even number of passes comes home to where it started.
    const float end = (loopMode == LoopMode::Yoyo && passes % 2 == 0) ? 0.0f : 1.0f;
    Apply(Evaluate(ease, end));
    FireUpdate();
}

void TweenCore::GoTo(double time) {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return;
    if (!CheckOwner()) return;
    position_ = std::max(time, 0.0);
    if (position_ < delay) return;
    if (!started_) {
        Begin();
        if (phase_ != Phase::Playing) return;  // the getter may have killed it
    }
    phase_ = Phase::Playing;
    const double local = position_ - delay;
    const double d = duration;
    const bool forever = loops < 0;
    const int passes = forever ? 1 : std::max(loops, 1);
    // Zero duration must leave here even when looping forever, as the code below divides by d.
    // With d = 2 and 3 passes the end comes at local = 6.
    if (d <= 0.0 || (!forever && local >= d * passes)) {
        ApplyEnd();
        // The update callback may have destroyed the owner: then no completion either.
        if (phase_ == Phase::Playing && CheckOwner()) Finish();
        return;
    }
    // With d = 2 and local = 2.5, pass is 1 and frac 0.25; a yoyo runs that pass backwards, so
    // frac becomes 0.75.
    const double pass = std::floor(local / d);
    float frac = static_cast<float>((local - pass * d) / d);
    if (loopMode == LoopMode::Yoyo && static_cast<long long>(pass) % 2 == 1) frac = 1.0f - frac;
    Apply(Evaluate(ease, frac));
    FireUpdate();
}

void TweenCore::Complete() {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return;
    if (!CheckOwner()) return;
    if (!started_) {
        Begin();
        if (phase_ != Phase::Playing) return;
    }
    phase_ = Phase::Playing;
    // An endless tween may already be past Length(), which counts one pass for it; max keeps its
    // position from jumping back.
    position_ = std::max(position_, Length());
    ApplyEnd();
    if (phase_ == Phase::Playing && CheckOwner()) Finish();
}

void TweenCore::Kill() {
    if (phase_ == Phase::Done || phase_ == Phase::Killed) return;
    phase_ = Phase::Killed;
    ReleaseCallbacks();
}

void TweenCore::Rewind() {
    if (phase_ == Phase::Killed) return;
    // started_ stays set, so the next pass skips Begin and reuses the first captured values.
    phase_ = started_ ? Phase::Playing : Phase::Waiting;
    position_ = 0.0;
}

void TweenCore::ReleaseCallbacks() {
    finishAction = nullptr;
    onComplete = nullptr;
    onUpdate = nullptr;
}

void TweenCore::Finish() {
    // Done comes before the callbacks, so a Kill or Complete called from one of them returns at
    // once.
    phase_ = Phase::Done;
    // Copies: a callback may replace or drop the very function that is running.
    const std::function<void()> action = finishAction;
    const std::function<void()> complete = onComplete;
    Run(action, "call");
    Run(complete, "OnComplete");
    // Children of a sequence keep theirs for the next pass; the sequence releases them at its end.
    if (!inSequence_) ReleaseCallbacks();
}

void TweenCore::FireUpdate() {
    if (!onUpdate) return;
    const std::function<void()> update = onUpdate;
    Run(update, "OnUpdate");
}

void TweenCore::Run(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Tween: {} callback threw: {}", what, e.what());
    } catch (...) {
        Log::Error("Tween: {} callback threw an unknown exception", what);
    }
}

}  // namespace engine
