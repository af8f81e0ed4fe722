#include "game/presentation/StickmanSounds.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/mining/MinerAnimator.h"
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

void StickmanSounds::Start() {
    // The animator is made in the miner's Awake, so by now it holds the run clip and its events.
    if (bound_) return;
    MinerAnimator* miner = gameObject().GetComponentInChildren<MinerAnimator>(true);
    if (!miner) {
        engine::Log::Warning("{}: no miner animator; the footsteps stay silent", gameObject().name());
        return;
    }
    bound_ = engine::Ref<MinerAnimator>(miner);
    handler_ = Bind(miner->animator);
}

void StickmanSounds::OnDestroy() {
    if (MinerAnimator* miner = bound_.Get()) miner->animator.RemoveHandler(handler_);
    bound_ = engine::Ref<MinerAnimator>();
}

void StickmanSounds::OnStickmanStep() {
    const engine::DateTime now = engine::WallClock::LocalNow();
    engine::Log::Info("Step {0}:{1}", now.second, now.millisecond);
    GameplaySounds::StickmanStep();
}

}  // namespace game
