// SimpleTween: a bare eased 0..1 progress over a duration, stepped by its owner each frame, so the
// screen counters' marker animations follow the counter's own frame steps (and run headless in tests).
#pragma once

#include <algorithm>

#include "engine/tween/Ease.h"

namespace game {

class SimpleTween {
public:
    using Ease = engine::Ease;

    // Replaces whatever was running.
    void Start(float duration, Ease ease = Ease::Linear) {
        duration_ = duration;
        ease_ = ease;
        elapsed_ = 0.0f;
        running_ = true;
    }
    void Kill() { running_ = false; }
    bool IsActive() const { return running_; }

    // Advances and returns the eased progress; the frame that reaches the end stops the tween.
    float Step(float dt) {
        if (!running_) return 1.0f;
        elapsed_ = std::min(elapsed_ + dt, duration_);
        const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
        if (t >= 1.0f) running_ = false;
        return engine::Evaluate(ease_, t);
    }

private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool running_ = false;
    Ease ease_ = Ease::Linear;
};

}  // namespace game
