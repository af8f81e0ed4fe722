// Booster: one timed booster as authored in the booster settings, used directly as the running
// booster. PowerBonus and SpeedBonus add their factor. Stepped by the BoosterController each frame.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/BoosterType.h"

#include <functional>
#include <vector>

namespace game {

class Booster {
public:
    virtual ~Booster() = default;

    float DefaultTime = 30.0f;  // seconds of one use
    BoosterType Type = BoosterType::None;
    float timer = 0.0f;  // seconds left
    std::function<void()> OnDestroyBonus;
    std::vector<engine::Ref<engine::GameObject>> particles;

    virtual void Initialize(std::vector<engine::Ref<engine::GameObject>> effects);
    virtual void DestroyBooster();
    virtual void Update(float timeStep);

    bool IsRunning() const { return running_; }

    // The effects' objects come back this long after they stop.
    static constexpr float kEffectRestoreSeconds = 0.5f;

protected:
    // A factor that would stop the miner or his pick (zero, negative or not a number) runs as 1.
    static float SafeFactor(float multiply, const char* kind);

private:
    bool running_ = false;
};

}  // namespace game
