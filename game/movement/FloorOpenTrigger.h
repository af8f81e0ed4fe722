// FloorOpenTrigger: a trigger volume on a floor that opens the next floor's lift stops when the
// miner reaches it, provided it is the very next floor to open.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace game {

class FloorOpenTrigger : public engine::Behaviour {
public:
    int32_t floorNumberOpen = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
