// ValueTween<T>: tweens any value reached through a getter and a setter (a UI fade, a colour, an
// anchored position, a volume). T is float or a glm vector. Made by Tweens::TweenValue; dies
// silently with its optional owner, so the lambdas never touch a destroyed object.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
class ValueTween : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to), from_(to), end_(to) {}

protected:
    void Capture() override {
        from_ = getter_ ? getter_() : to_;
        end_ = relative ? from_ + to_ : to_;
    }
    void Apply(float eased) override {
        if (!setter_) return;
        setter_(eased == 1.0f ? end_ : from_ + (end_ - from_) * eased);
    }
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        // The getter and setter are only needed while the tween can still play.
        if (phase_ == Phase::Killed || phase_ == Phase::Done) {
            getter_ = nullptr;
            setter_ = nullptr;
        }
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T to_;
    T from_;
    T end_;
};

}  // namespace engine
