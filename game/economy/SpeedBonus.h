// SpeedBonus: the speed booster: speeds up the miner's walking and his pick's swing while it runs.
#pragma once

#include "game/economy/Booster.h"

namespace game {

class SpeedBonus : public Booster {
public:
    SpeedBonus() { Type = BoosterType::Speed; }
    float multiply = 1.6f;  // speed factor

    void Initialize(std::vector<engine::Ref<engine::GameObject>> effects) override;
    void DestroyBooster() override;
    void Update(float timeStep) override;
};

}  // namespace game
