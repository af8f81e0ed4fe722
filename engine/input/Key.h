// Key and GamepadButton: the engine's own names for keyboard keys and gamepad buttons, so that no code
// outside engine/input sees SDL's codes. Keys name physical positions (W is where W is on a US board).
#pragma once

namespace engine {

// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Back,  // the phone's system back key
    Count
};

enum class GamepadButton {
    A, B, X, Y,
    Back, Start, Guide,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
// clang-format on

}  // namespace engine
