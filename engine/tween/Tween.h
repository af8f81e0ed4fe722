// Tween: a shared handle to one running tween, sequence or delayed call. Cheap to copy; an empty
// handle (default) reads inactive and ignores every call. Kept by game code in fields
// (e.g. the running lift ride); the TweenManager steps the tween itself after Update.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // True from creation (delay included) until it finishes or is killed, or its owner dies.
    bool IsActive() const { return core_ && core_->IsActive(); }
    // Finished on its own or through Complete (not killed).
    bool IsComplete() const { return core_ && core_->phase() == TweenCore::Phase::Done; }
    bool IsEmpty() const { return !core_; }

    // Stops where it is; no callback runs. A sequence kills its children.
    void Kill() const;
    // Jumps to the end values now and runs the callbacks (a sequence completes its children in order).
    void Complete() const;

    // Replaces the completion callback.
    Tween& OnComplete(std::function<void()> call);
    // Called after every step that changed the values.
    Tween& OnUpdate(std::function<void()> call);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // True: real (unscaled) time, unaffected by the time scale. False (default): scaled time.
    Tween& SetUpdate(bool realTime);
    // count -1 loops forever; Complete then ends at the end of a pass.
    Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    // The end value becomes an offset from the value read at the start.
    Tween& SetRelative(bool relative = true);
    // Ties the tween's life to an object as well (it dies silently with it).
    Tween& SetOwner(Object& owner);

    float Duration() const { return core_ ? core_->duration : 0.0f; }
    float Delay() const { return core_ ? core_->delay : 0.0f; }
    // Seconds since it was first stepped, delay included.
    float Elapsed() const { return core_ ? static_cast<float>(core_->Position()) : 0.0f; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
