// OnPlayerTrigger: a small trigger volume that tells its listeners when the miner steps in (with his
// collider) and out (with null). Used by the mine lift's boarding point and call buttons.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/flow/Action.h"

namespace engine {
class Collider;
}

namespace game {

class OnPlayerTrigger : public engine::Behaviour {
public:
    Action<engine::Collider*> OnPlayer;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
