// TweenCore: the shared state of one tween, sequence or delayed call. Handles (Tween), the
// TweenManager and an enclosing sequence share it through shared_ptr; whoever drives it (the
// manager after Update, or its sequence) moves it along its timeline on the main loop.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopMode {
    Restart,  // every pass runs start -> end
    Yoyo,     // passes alternate start -> end, end -> start (sequences restart instead)
};

class TweenCore {
public:
    enum class Phase { Waiting, Playing, Done, Killed };

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings. Delay, loops and relative are read when the tween starts; the rest at any time.
    Ease ease = Ease::OutQuad;
    float delay = 0.0f;
    float duration = 0.0f;
    bool realTime = false;  // unscaled frame time instead of scaled (ignored inside a sequence)
    int loops = 1;          // -1: forever
    LoopMode loopMode = LoopMode::Restart;
    bool relative = false;               // the end value is an offset from the start value
    std::function<void()> finishAction;  // runs before onComplete (delayed calls keep their call here)
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // The tween dies silently with its owner (the target object, or a component for value tweens).
    void SetOwner(Object* owner);
    Object* Owner() const { return owner_.Get(); }
    bool HasOwner() const { return hasOwner_; }

    Phase phase() const { return phase_; }
    // Neither finished nor killed, and its owner (if it has one) still lives.
    bool IsActive() const;
    // Past its delay: start values have been read.
    bool IsStarted() const { return started_; }
    bool InSequence() const { return inSequence_; }
    // Seconds on its own timeline, delay included.
    double Position() const { return position_; }
    // delay + duration x loops; a tween that loops forever counts one pass.
    double Length() const;

    void Advance(double dt) { GoTo(position_ + dt); }
    // Moves to a point of its timeline, applying values and firing callbacks on the way.
    virtual void GoTo(double time);
    // Jumps to the end values and runs the callbacks (a tween whose owner is gone only dies).
    virtual void Complete();
    // Stops where it is; no callback runs.
    virtual void Kill();

protected:
    friend class SequenceCore;

    // Reads the start values (once, when the delay has passed).
    virtual void Capture() {}
    // Writes the values for an eased progress (0 start, 1 end; may leave [0, 1]).
    virtual void Apply(float eased) { (void)eased; }
    // Back to the start of its timeline for another pass of its sequence; start values stay.
    virtual void Rewind();
    // Drops every callback, so lambdas that hold handles cannot keep the state alive.
    virtual void ReleaseCallbacks();

    // False (and the tween killed quietly) when its owner has been destroyed.
    bool CheckOwner();
    // First arrival past the delay: marks it playing and captures.
    void Begin();
    void ApplyEnd();
    void Finish();
    void FireUpdate();
    static void Run(const std::function<void()>& fn, const char* what);

    Phase phase_ = Phase::Waiting;
    double position_ = 0.0;
    bool started_ = false;
    bool inSequence_ = false;

private:
    bool hasOwner_ = false;
    Ref<Object> owner_;
};

}  // namespace engine
