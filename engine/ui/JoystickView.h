// JoystickView: draws the on-screen joystick where the finger is: a ring at the press origin and a
// knob at the drag position. The game screen feeds it each frame from its joystick; never a raycast
// target, so it does not block the presses that steer the joystick.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class JoystickView : public Graphic {
public:
    JoystickView() { raycastTarget = false; }

    Color baseColor = Color(1.0f, 1.0f, 1.0f, 0.25f);
    Color ringColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
    Color knobColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
    float knobRadiusFraction = 0.45f;  // of the drag radius
    float ringWidth = 3.0f;            // screen pixels

    // Screen pixels, y from the bottom edge, as the joystick reports them.
    void SetState(bool pressed, glm::vec2 origin, glm::vec2 knob, float radius) {
        pressed_ = pressed;
        origin_ = origin;
        knob_ = knob;
        radius_ = radius;
    }
    bool pressed() const { return pressed_; }

    bool Raycast(glm::vec2 /*screenPoint*/, const UiRect& /*rect*/) const override { return false; }
    void Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) override;

private:
    bool pressed_ = false;
    glm::vec2 origin_{0.0f, 0.0f};
    glm::vec2 knob_{0.0f, 0.0f};
    float radius_ = 0.0f;
};

}  // namespace engine
