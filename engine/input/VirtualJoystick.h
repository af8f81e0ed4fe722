// VirtualJoystick: the on-screen stick the miner is steered with, -1..1 per axis and 0 at rest. Owned by
// the game screen; Update(input) runs once per frame after input (and any script) has been applied.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/PointerState.h"

namespace engine {

class Input;

struct VirtualJoystickSettings {
    // A press starts a drag only in the lower part of the screen (fraction of its height).
    float activeFraction = 0.6f;
    // Drag radius as a fraction of the screen height, so the stick feels the same on every screen.
    float radiusFraction = 0.12f;
    // Gamepad stick deflections below this length count as rest; above it the range is rescaled.
    float gamepadDeadZone = 0.2f;
};

enum class JoystickSource { None, Script, Pointer, Gamepad, Keys };

// Sources, highest priority first: a scripted value, a pointer drag (even one resting at the centre),
// the gamepad's left stick outside its dead zone, then WASD / arrow keys (digital, diagonals scaled to
// length 1). The first active source decides the frame's value on its own; nothing is summed.
class VirtualJoystick {
public:
    explicit VirtualJoystick(VirtualJoystickSettings settings = {});

    // The input's own pointer drags the stick.
    void Update(const Input& input);
    // `drag` drags the stick (the steering finger); keys and the gamepad still come from `input`.
    void Update(const Input& input, const PointerState& drag);

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    glm::vec2 Value() const { return value_; }
    JoystickSource Source() const { return source_; }

    // As if the finger had been lifted: ends a drag and drops a scripted value; the value is 0 until a
    // source acts again (a finger still down must press anew).
    void Release();
    // A disabled (hidden) stick reads 0 and starts no drag.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Replayed input (see ScriptedInput): the value is held, clamped to -1..1, until cleared or released.
    void SetScriptedValue(float horizontal, float vertical);
    void ClearScriptedValue() { scripted_ = false; }
    bool HasScriptedValue() const { return scripted_; }

    // For drawing, in pixels from the bottom-left corner: where the drag began and where the knob is.
    bool IsDragging() const { return dragging_; }
    glm::vec2 PressPosition() const { return pressPosition_; }
    glm::vec2 KnobPosition() const { return knobPosition_; }
    float RadiusPixels() const { return radius_; }

    const VirtualJoystickSettings& Settings() const { return settings_; }
    void SetSettings(const VirtualJoystickSettings& settings) { settings_ = settings; }

private:
    VirtualJoystickSettings settings_;
    bool enabled_ = true;
    bool dragging_ = false;
    bool scripted_ = false;
    glm::vec2 scriptedValue_{0.0f, 0.0f};
    glm::vec2 pressPosition_{0.0f, 0.0f};
    glm::vec2 knobPosition_{0.0f, 0.0f};
    float radius_ = 1.0f;
    glm::vec2 value_{0.0f, 0.0f};
    JoystickSource source_ = JoystickSource::None;
};

}  // namespace engine
