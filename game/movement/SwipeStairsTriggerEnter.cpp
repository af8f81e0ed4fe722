#include "game/movement/SwipeStairsTriggerEnter.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/mining/MinerGround.h"
#include "game/movement/PlayerInput.h"

namespace game {

void SwipeStairsTriggerEnter::OnTriggerPlayer(engine::Collider& /*other*/) {}

void SwipeStairsTriggerEnter::OnTriggerStay(engine::Collider& other) {
    if (isInvokeAction || !other.CompareTag("Player")) return;
    const float vertical = PlayerInput::Vertical();
    engine::Log::Debug("stairs verti = {}", vertical);
    if (vertical <= 0.7f) return;
    MinerGround::StopMine();
    engine::Log::Info("Invoke start stairs!");
    isInvokeAction = true;
    engine::Ref<SwipeStairsTriggerEnter> self(this);
    engine::Tweens::DelayedCall(
        kLockSeconds,
        [self] {
            if (SwipeStairsTriggerEnter* landing = self.Get()) landing->isInvokeAction = false;
        },
        true, this);
    Raise(this);
}

}  // namespace game
