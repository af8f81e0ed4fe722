// PowerBonus: the power booster: multiplies the pick's damage while it runs.
#pragma once

#include "game/economy/Booster.h"

namespace game {

class PowerBonus : public Booster {
public:
    PowerBonus() { Type = BoosterType::Power; }
    float multiply = 2.0f;  // damage factor

    void Initialize(std::vector<engine::Ref<engine::GameObject>> effects) override;
    void DestroyBooster() override;
    void Update(float timeStep) override;
};

}  // namespace game
