// TriggerTeleported: a trigger volume that takes the miner who walks into it straight back to the
// surface (no fade), as the teleport stone does. Authored with the scene where a level wants one.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace game {

class TriggerTeleported : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    // Where he arrives.
    static constexpr float kSurfaceY = 0.0f;
};

}  // namespace game
