// TweenManager: the runtime module that steps every tween, sequence and delayed call once per frame,
// after Update and routines and before LateUpdate. One per Runtime
// (Runtime::Current().Module<TweenManager>()); tweens created inside its pass start next frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager : public RuntimeModule {
public:
    TweenManager() = default;
    ~TweenManager() override = default;

    void AfterUpdate() override;

    // Takes a freshly made tween; it plays from the next pass (this frame's, outside the pass).
    void Add(std::shared_ptr<TweenCore> tween);

    // Tweens that play on their own (a sequence counts once, with its children).
    size_t ActiveCount() const;
    // Kills everything still playing; returns how many.
    int KillAll();
    // Kills the tweens owned by this object (targets of transform tweens, owners of value tweens).
    int KillOwnedBy(const Object& owner);

private:
    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> incoming_;
};

}  // namespace engine
