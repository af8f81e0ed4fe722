// Bot: plays the island through the joystick alone (--bot). It walks into the mine, digs every
// block of the floor it stands on, then takes the lift one floor down and goes on. It reads the
// game's state to decide, but acts only by moving the stick, as a player would.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Ref.h"
#include "app/BotFinds.h"
#include "engine/core/Runtime.h"

namespace game {
class RandomizeGemsSpawn;
}

namespace deepisle {

class Bot : public engine::RuntimeModule {
public:
    int Order() const override { return -900; }  // after the input driver, before the game reads the stick
    void BeginFrame() override;

private:
    enum class Phase { ToMinePlane, ToShaft, Digging, ToLift, Riding };
    void Push(float horizontal, float vertical);
    int FloorOf(float y) const;
    bool FloorHasGround(int floor);

    Phase phase_ = Phase::ToMinePlane;
    BotFinds finds_;
    float direction_ = 1.0f;
    glm::vec3 lastPosition_{0.0f};
    double stuckSince_ = -1.0;
    double ridingSince_ = 0.0;
    std::vector<engine::Ref<game::RandomizeGemsSpawn>> blocks_;  // found once, not every frame
};

}  // namespace deepisle
