// ButtonPulse: the animator of a purchase button. While enabled the button swells and settles in a
// slow beat that draws the eye to what can be bought; disabled, it rests at its own size. The panels
// run it when the price is in reach and stop it when a rewarded video cannot be shown.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace game {

class ButtonPulse : public engine::Behaviour {
public:
    static constexpr float kBeatsPerSecond = 1.25f;
    static constexpr float kSwell = 0.06f;  // of the button's own size, at the top of a beat

    // Runs or stops the animator on a button's object; a button without one is left as it is.
    static void Run(engine::Button* button, bool running);
    static bool IsRunning(const engine::Button* button);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    glm::vec3 rest_{1.0f};
    float phase_ = 0.0f;
};

}  // namespace game
