// SimpleTween: a bare eased 0..1 progress over a duration, stepped by its owner each frame. Stands in
// for the engine's tweens in the screen counters until those are wired in.
#pragma once

#include <algorithm>

namespace game {

class SimpleTween {
  public:
    using Ease = float (*)(float);

    static float Linear(float t) { return t; }
    static float OutBounce(float t) {
        constexpr float n = 7.5625f;
        constexpr float d = 2.75f;
        if (t < 1.0f / d) return n * t * t;
        if (t < 2.0f / d) {
            t -= 1.5f / d;
            return n * t * t + 0.75f;
        }
        if (t < 2.5f / d) {
            t -= 2.25f / d;
            return n * t * t + 0.9375f;
        }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    static float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

    // Replaces whatever was running.
    void Start(float duration, Ease ease = &Linear) {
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
        return ease_(t);
    }

  private:
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool running_ = false;
    Ease ease_ = &Linear;
};

}  // namespace game
