#include "engine/input/VirtualJoystick.h"

#include "engine/input/Input.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

glm::vec2 GamepadValue(glm::vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (!(length > deadZone) || !std::isfinite(length)) return {0.0f, 0.0f};
    // Rescaling makes the output start from 0 at the dead zone's edge instead of jumping: with a
    // dead zone of 0.2, a length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    const float scaled = std::min(1.0f, (length - deadZone) / std::max(1e-6f, 1.0f - deadZone));
    return stick * (scaled / length);
}

glm::vec2 KeysValue(const Input& input) {
    const auto held = [&input](Key a, Key b) { return input.KeyHeld(a) || input.KeyHeld(b) ? 1.0f : 0.0f; };
    const glm::vec2 v{held(Key::D, Key::Right) - held(Key::A, Key::Left),
                      held(Key::W, Key::Up) - held(Key::S, Key::Down)};
    return ClampLength(v, 1.0f);  // diagonals at 1/sqrt(2) per axis
}

}  // namespace

VirtualJoystick::VirtualJoystick(VirtualJoystickSettings settings) : settings_(settings) {}

void VirtualJoystick::Release() {
    dragging_ = false;
    scripted_ = false;
    knobPosition_ = pressPosition_;
    value_ = {0.0f, 0.0f};
    source_ = JoystickSource::None;
}

void VirtualJoystick::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // The scripted flag survives disabling, so a scripted value takes effect again on the first
    // Update after re-enabling.
    if (!enabled) {
        dragging_ = false;
        knobPosition_ = pressPosition_;
        value_ = {0.0f, 0.0f};
        source_ = JoystickSource::None;
    }
}

void VirtualJoystick::SetScriptedValue(float horizontal, float vertical) {
    const auto clean = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    scripted_ = true;
    scriptedValue_ = {clean(horizontal), clean(vertical)};
}

void VirtualJoystick::Update(const Input& input) {
    Update(input,
           PointerState{input.PointerPosition(), input.PointerPressed(), input.PointerHeld(), input.PointerReleased()});
}

void VirtualJoystick::Update(const Input& input, const PointerState& drag) {
    const float height = static_cast<float>(std::max(1, input.ScreenSize().y));
    radius_ = std::max(1.0f, settings_.radiusFraction * height);
    if (!enabled_) return;

    const glm::vec2 pointer = drag.position;
    if (drag.pressed && !dragging_ && pointer.y <= settings_.activeFraction * height) {
        dragging_ = true;
        pressPosition_ = pointer;
    }
    if (dragging_ && !drag.held) dragging_ = false;

    glm::vec2 dragValue{0.0f, 0.0f};
    if (dragging_) {
        const glm::vec2 offset = ClampLength(pointer - pressPosition_, radius_);
        knobPosition_ = pressPosition_ + offset;
        dragValue = glm::clamp(offset / radius_, glm::vec2(-1.0f), glm::vec2(1.0f));
    } else {
        knobPosition_ = pressPosition_;
    }

    if (scripted_) {
        value_ = scriptedValue_;
        source_ = JoystickSource::Script;
    } else if (dragging_) {
        value_ = dragValue;
        source_ = JoystickSource::Pointer;
    } else if (const glm::vec2 pad = GamepadValue(input.GamepadLeftStick(), settings_.gamepadDeadZone);
               pad != glm::vec2(0.0f)) {
        value_ = pad;
        source_ = JoystickSource::Gamepad;
    } else if (const glm::vec2 keys = KeysValue(input); keys != glm::vec2(0.0f)) {
        value_ = keys;
        source_ = JoystickSource::Keys;
    } else {
        value_ = {0.0f, 0.0f};
        source_ = JoystickSource::None;
    }
}

}  // namespace engine
