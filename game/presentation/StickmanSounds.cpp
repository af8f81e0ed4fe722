/*
 * Connects an animator event to the footstep cue: Bind registers a handler that calls
 * OnStickmanStep, which logs the time and asks GameplaySounds for the step.
 */
#include "game/presentation/StickmanSounds.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

int StickmanSounds::Bind(engine::Animator& animator, const std::string& eventName) {
    engine::Ref<StickmanSounds> self(this);
    // Nothing here removes the handler, so it checks that this component still exists and is
    // enabled before making a sound.
    return animator.OnEvent(eventName, [self] {
        if (self && self->isActiveAndEnabled()) self->OnStickmanStep();
    });
}

void StickmanSounds::OnStickmanStep() {
    const engine::DateTime now = engine::WallClock::LocalNow();
    engine::Log::Info("Step {0}:{1}", now.second, now.millisecond);
    GameplaySounds::StickmanStep();
}

}  // namespace game
