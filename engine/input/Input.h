// Input: this frame's pointer, touch, keyboard and gamepad state, fed from SDL events (or injected by
// tests and scripts). One instance per process is current; the app owns it and calls BeginFrame, then
// HandleSdlEvent for each event, before any game code runs in the frame.
#pragma once

#include "engine/input/Key.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// One finger on the screen this frame, in pixels from the bottom-left corner.
struct Finger {
    std::int64_t id = 0;
    glm::vec2 position{0.0f, 0.0f};
    bool pressed = false;   // touched down this frame
    bool held = false;      // still on the screen
    bool released = false;  // lifted this frame (it is gone next frame)
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The installed instance, or a process-wide default one when none is installed.
    static Input& Current();
    // Installs `input` as current (nullptr restores the default). The caller keeps ownership and must
    // uninstall it before destroying it; ~Input does so for the installed instance.
    static void SetCurrent(Input* input);

    // Starts a frame: clears the pressed/released-this-frame flags, keeps what is held.
    void BeginFrame();
    // `sdlEvent` is a `const SDL_Event*`; taken untyped so SDL stays out of this header.
    void HandleSdlEvent(const void* sdlEvent);
    // Window size in the units of pointer positions (SDL window coordinates). Default 1280 x 720.
    void SetScreenSize(int width, int height);
    // Lets go of every key, button and the pointer (the window lost focus: no key stays stuck).
    void ReleaseAll();
    // Off: the window losing the display's focus lets go of nothing (a run that repeats from its
    // inputs, whose focus comes and goes with other windows at moments of the wall clock).
    void SetFollowsFocus(bool follows) { followsFocus_ = follows; }

    // The pointer is the left mouse button or the first finger down (later fingers only add to the
    // touch count; Fingers() has them all). Positions are in pixels from the bottom-left corner: y grows
    // upwards.
    bool PointerPressed() const { return pointerPressed_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerReleased() const { return pointerReleased_; }
    glm::vec2 PointerPosition() const { return pointerPosition_; }
    glm::ivec2 ScreenSize() const { return screenSize_; }
    // Fingers on the screen now.
    int TouchCount() const;
    // In the order they touched down, the ones lifted this frame included.
    const std::vector<Finger>& Fingers() const { return fingers_; }
    // The pointer follows a finger rather than the mouse or an injected press.
    bool PointerIsFinger() const { return pointerFinger_.has_value(); }

    bool KeyDown(Key key) const { return Bit(keyDown_, key); }
    bool KeyHeld(Key key) const { return Bit(keyHeld_, key); }
    bool KeyUp(Key key) const { return Bit(keyUp_, key); }

    // Left stick of the most recently used gamepad, each axis -1..1 with y up; no dead zone applied.
    glm::vec2 GamepadLeftStick() const { return gamepadStick_; }
    bool GamepadButtonDown(GamepadButton button) const { return Bit(buttonDown_, button); }
    bool GamepadButtonHeld(GamepadButton button) const { return Bit(buttonHeld_, button); }
    bool GamepadConnected() const;
    // Shakes every connected gamepad that can rumble (strengths 0..1); returns how many did.
    int Rumble(float low, float high, uint32_t milliseconds);

    // Injection without SDL, for tests, scripted runs and tools. Same frame rules as real events.
    void InjectPointer(bool down, glm::vec2 positionFromBottom);
    void InjectPointerMove(glm::vec2 positionFromBottom);
    void InjectKey(Key key, bool down);
    void InjectGamepadStick(glm::vec2 stick);
    void InjectGamepadButton(GamepadButton button, bool down);

    // Shorthands on Current().
    static bool GetKeyDown(Key key) { return Current().KeyDown(key); }
    static bool GetKey(Key key) { return Current().KeyHeld(key); }
    static bool GetKeyUp(Key key) { return Current().KeyUp(key); }
    static bool GetPointerDown() { return Current().PointerPressed(); }
    static bool GetPointer() { return Current().PointerHeld(); }
    static bool GetPointerUp() { return Current().PointerReleased(); }
    static glm::vec2 GetPointerPosition() { return Current().PointerPosition(); }
    static glm::ivec2 GetScreenSize() { return Current().ScreenSize(); }

private:
    bool followsFocus_ = true;
    static constexpr int kKeys = static_cast<int>(Key::Count);
    static constexpr int kButtons = static_cast<int>(GamepadButton::Count);
    template <class A, class E>
    static bool Bit(const A& bits, E e) {
        const int i = static_cast<int>(e);
        return i >= 0 && i < static_cast<int>(bits.size()) && bits[i];
    }
    void SetPointer(bool down, glm::vec2 position);
    void SetKey(Key key, bool down);
    void SetButton(GamepadButton button, bool down);
    void HandleGamepadDevice(bool added, int which);

    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    glm::vec2 pointerPosition_{0.0f, 0.0f};
    glm::ivec2 screenSize_{1280, 720};
    void HandleFinger(std::uint32_t type, std::int64_t id, glm::vec2 position);

    std::vector<Finger> fingers_;
    std::optional<std::int64_t> pointerFinger_;
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyUp_{};
    glm::vec2 gamepadStick_{0.0f, 0.0f};
    std::array<bool, kButtons> buttonHeld_{};
    std::array<bool, kButtons> buttonDown_{};
    struct Gamepads;  // SDL controller handles, kept out of this header
    std::unique_ptr<Gamepads> gamepads_;
    bool injectedGamepad_ = false;
};

}  // namespace engine
