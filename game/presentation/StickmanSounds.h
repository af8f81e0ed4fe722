// StickmanSounds: plays the footstep cue on each step event of the miner's run clip. On the miner;
// when the scene starts it hooks itself to the animator that plays the run.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class MinerAnimator;

class StickmanSounds : public engine::Behaviour {
public:
    static constexpr const char* kStepEvent = "OnStickmanStep";

    // Subscribes OnStickmanStep to the animator's step event; returns the handler id.
    int Bind(engine::Animator& animator, const std::string& eventName = kStepEvent);
    void OnStickmanStep();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<MinerAnimator> bound_;
    int handler_ = 0;
};

}  // namespace game
