#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Not owned; null makes Current() use its fallback.
Input* installed = nullptr;

Key KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

std::optional<GamepadButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return std::nullopt;
    }
}

float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Keyed by instance id, which stays with a pad while it is connected, unlike a device index. Holds
// one SDL reference for each entry.
struct Input::Gamepads {
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

Input::Input() : gamepads_(std::make_unique<Gamepads>()) {}

Input::~Input() {
    if (installed == this) installed = nullptr;
    // After SDL_Quit the handles are already gone.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto& [id, controller] : gamepads_->open) SDL_GameControllerClose(controller);
}

// Returns 0 when SDL's controller subsystem is not running, since the stored handles are then no
// longer valid.
int Input::Rumble(float low, float high, uint32_t milliseconds) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
    // Maps 0..1 to SDL's 16-bit range, clamping first because a value above 1 would not fit: 0.5
    // gives 32767, and 2.0 gives 65535 like 1.0.
    const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    int shaken = 0;
    for (auto& [id, controller] : gamepads_->open)
        if (SDL_GameControllerRumble(controller, strength(low), strength(high), milliseconds) == 0) ++shaken;
    return shaken;
}

// The fallback is built on the first call, even if another instance is installed, and lives until
// the process exits.
Input& Input::Current() {
    static Input fallback;
    return installed ? *installed : fallback;
}

void Input::SetCurrent(Input* input) { installed = input; }

void Input::BeginFrame() {
    std::erase_if(fingers_, [](const Finger& f) { return f.released; });
    for (Finger& f : fingers_) f.pressed = false;
    pointerPressed_ = false;
    pointerReleased_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    buttonDown_.fill(false);
}

int Input::TouchCount() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.held; }));
}

// A refused size leaves the previous one in force. The height matters beyond ScreenSize(), as
// HandleSdlEvent uses it to flip y.
void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Input: ignoring screen size {}x{}", width, height);
        return;
    }
    screenSize_ = {width, height};
}

// Edges come from comparing with the held state, so repeating the same state raises nothing. A
// press and release within one frame leave both flags set and held false, so a quick click is not
// lost.
void Input::SetPointer(bool down, glm::vec2 position) {
    pointerPosition_ = position;
    if (down && !pointerHeld_) pointerPressed_ = true;
    if (!down && pointerHeld_) pointerReleased_ = true;
    pointerHeld_ = down;
}

void Input::SetKey(Key key, bool down) {
    const int i = static_cast<int>(key);
    // Index 0 is refused here, whereas SetButton accepts it.
    if (i <= 0 || i >= kKeys) return;
    if (down && !keyHeld_[i]) keyDown_[i] = true;
    if (!down && keyHeld_[i]) keyUp_[i] = true;
    keyHeld_[i] = down;
}

// Buttons have no released flag; only the press leaves an edge.
void Input::SetButton(GamepadButton button, bool down) {
    const int i = static_cast<int>(button);
    if (i < 0 || i >= kButtons) return;
    if (down && !buttonHeld_[i]) buttonDown_[i] = true;
    buttonHeld_[i] = down;
}

void Input::ReleaseAll() {
    SetPointer(false, pointerPosition_);
    // Lifted rather than forgotten, so whoever followed a finger sees it go.
    for (Finger& f : fingers_) {
        f.released = f.released || f.held;
        f.held = false;
    }
    pointerFinger_.reset();
    for (int i = 1; i < kKeys; ++i) SetKey(static_cast<Key>(i), false);
    for (int i = 0; i < kButtons; ++i) SetButton(static_cast<GamepadButton>(i), false);
    gamepadStick_ = {0.0f, 0.0f};
}

void Input::InjectPointer(bool down, glm::vec2 positionFromBottom) { SetPointer(down, positionFromBottom); }
void Input::InjectPointerMove(glm::vec2 positionFromBottom) { pointerPosition_ = positionFromBottom; }
void Input::InjectKey(Key key, bool down) { SetKey(key, down); }

// The injected mark is not cleared again, so GamepadConnected() stays true for this instance from
// here on.
void Input::InjectGamepadStick(glm::vec2 stick) {
    injectedGamepad_ = true;
    // Clamps each axis by itself: (2, 0.5) becomes (1, 0.5), and a full diagonal (1, 1) passes
    // although it is longer than 1.
    gamepadStick_ = glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Input::InjectGamepadButton(GamepadButton button, bool down) {
    injectedGamepad_ = true;
    SetButton(button, down);
}

bool Input::GamepadConnected() const { return injectedGamepad_ || !gamepads_->open.empty(); }

void Input::HandleGamepadDevice(bool added, int which) {
    if (added) {
        // `which` is the device index here; the handle's instance id tags all later events.
        SDL_GameController* controller = SDL_GameControllerOpen(which);
        if (!controller) {
            Log::Warning("Input: cannot open gamepad {}: {}", which, SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (gamepads_->open.count(id)) {
            SDL_GameControllerClose(controller);  // already open; SDL counts references
            return;
        }
        gamepads_->open[id] = controller;
        const char* name = SDL_GameControllerName(controller);
        Log::Info("Input: gamepad connected: {}", name ? name : "unnamed");
        return;
    }
    // On removal `which` is the instance id, the map's key. A pad that was never opened is
    // ignored.
    const auto it = gamepads_->open.find(which);
    if (it == gamepads_->open.end()) return;
    SDL_GameControllerClose(it->second);
    gamepads_->open.erase(it);
    Log::Info("Input: gamepad disconnected");
    // Stick and buttons are shared by all pads, so input held on the departed one would otherwise
    // stay stuck. Another pad's held input is dropped as well, until its next event.
    gamepadStick_ = {0.0f, 0.0f};
    for (int i = 0; i < kButtons; ++i) SetButton(static_cast<GamepadButton>(i), false);
}

void Input::HandleFinger(std::uint32_t type, std::int64_t id, glm::vec2 position) {
    // A phone has ten fingers at most; a flood of made-up ids is not kept.
    constexpr std::size_t kMaxFingers = 20;
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (type == SDL_FINGERUP) {
        if (it != fingers_.end() && it->held) {
            it->position = position;
            it->held = false;
            it->released = true;
        }
        if (pointerFinger_ == id) {
            pointerFinger_.reset();
            SetPointer(false, position);
        }
        return;
    }
    if (type == SDL_FINGERDOWN) {
        if (it == fingers_.end() || !it->held) {
            if (it == fingers_.end()) {
                if (fingers_.size() >= kMaxFingers) return;
                it = fingers_.insert(fingers_.end(), Finger{id});
            }
            it->pressed = true;
            it->held = true;
            it->released = false;
        }
        it->position = position;
        if (!pointerFinger_ && !pointerHeld_) {
            pointerFinger_ = id;
            SetPointer(true, position);
        } else if (pointerFinger_ == id) {
            pointerPosition_ = position;
        }
        return;
    }
    if (it == fingers_.end() || !it->held) return;  // motion of a finger never seen down
    it->position = position;
    if (pointerFinger_ == id) pointerPosition_ = position;
}

void Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    const float width = static_cast<float>(screenSize_.x);
    const float height = static_cast<float>(screenSize_.y);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; SDL's mouse copies of them would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            SetPointer(e.type == SDL_MOUSEBUTTONDOWN,
                       {static_cast<float>(e.button.x), height - static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointerPosition_ = {static_cast<float>(e.motion.x), height - static_cast<float>(e.motion.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(
                e.type, e.tfinger.fingerId,
                {std::clamp(e.tfinger.x, 0.0f, 1.0f) * width, (1.0f - std::clamp(e.tfinger.y, 0.0f, 1.0f)) * height});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            // Android's back button comes as the AC_BACK key code; some devices give no scancode for it.
            SetKey(e.key.keysym.sym == SDLK_AC_BACK ? Key::Back : KeyFromScancode(e.key.keysym.scancode),
                   e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED: HandleGamepadDevice(true, e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: HandleGamepadDevice(false, e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) gamepadStick_.x = AxisValue(e.caxis.value);
            // SDL's stick y grows downwards; ours grows upwards like the joystick.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) gamepadStick_.y = -AxisValue(e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = ButtonFromSdl(e.cbutton.button))
                SetButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && followsFocus_) ReleaseAll();
            break;
        default: break;
    }
}

}  // namespace engine
