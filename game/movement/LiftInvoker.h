// LiftInvoker: a call trigger for the main lifts; the miner stepping in calls every cabin to his floor.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class LiftInvoker : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
