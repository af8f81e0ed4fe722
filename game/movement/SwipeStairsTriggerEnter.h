// SwipeStairsTriggerEnter: a landing that starts a trip only when the miner standing on it pushes
// the stick up; a trip started here locks the landing for two seconds.
#pragma once

#include "engine/tween/Tween.h"
#include "game/movement/StairsTriggerEnter.h"

namespace game {

class SwipeStairsTriggerEnter : public StairsTriggerEnter {
public:
    bool isInvokeAction = false;

    static constexpr float kLockSeconds = 2.0f;

    void OnTriggerPlayer(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
