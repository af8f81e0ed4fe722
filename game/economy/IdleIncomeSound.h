// IdleIncomeSound: the station's hum volume. While the miner is inside it the hum grows louder the
// nearer he stands to its centre.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
}

namespace game {

class IdleIncomeSound : public engine::Behaviour {
public:
    float multiplyScale = 1.0f;
    bool isPlayer = false;

    // Volume for a miner `distance` from the centre.
    float VolumeAt(float distance) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine FollowVolume();
};

}  // namespace game
