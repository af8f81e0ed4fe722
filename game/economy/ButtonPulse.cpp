/*
 * Swells a button in a steady beat around the size it had in Awake, and puts that size back when
 * disabled. Panels switch it through Run, which uses the component's enabled state as the running
 * flag.
 */
#include "game/economy/ButtonPulse.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonPulse::Run(engine::Button* button, bool running) {
    if (!button) return;
    if (ButtonPulse* pulse = button->gameObject().GetComponent<ButtonPulse>()) pulse->SetEnabled(running);
}

bool ButtonPulse::IsRunning(const engine::Button* button) {
    if (!button) return false;
    const ButtonPulse* pulse = button->gameObject().GetComponent<ButtonPulse>();
    return pulse && pulse->enabled();
}

void ButtonPulse::Awake() { rest_ = transform().localScale(); }

void ButtonPulse::Update() {
    // Panels animate in real time: a paused game still shows what can be bought.
    phase_ = std::fmod(phase_ + engine::Time::unscaledDeltaTime() * kBeatsPerSecond, 1.0f);
    // The cosine term runs from 0 at phase 0 to 2 at phase 0.5, so the scale moves smoothly from 1
    // to 1.06 and back.
    const float swell = kSwell * 0.5f * (1.0f - std::cos(phase_ * 6.2831853f));
    transform().SetLocalScale(rest_ * (1.0f + swell));
}

void ButtonPulse::OnDisable() {
    // Clearing the phase makes the next run begin at the resting size, without a jump.
    phase_ = 0.0f;
    transform().SetLocalScale(rest_);
}

}  // namespace game
