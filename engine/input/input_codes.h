#pragma once
// Our own names for physical inputs: keys, mouse buttons, gamepad buttons and axes.
// Game code and binding files use these; SDL's codes stay inside input_sdl.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Keys are physical positions (USB HID usage codes, the same numbering SDL scancodes use), so
// WASD stays under the left hand on any keyboard layout. Any code below kKeyCount is tracked;
// the named ones below are those binding files can refer to.
// clang-format off
enum class Key : uint16_t {
    Unknown = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Return = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Apostrophe, Grave, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    Right = 79, Left, Down, Up,
    NumLock = 83, KeypadDivide, KeypadMultiply, KeypadMinus, KeypadPlus, KeypadEnter,
    Keypad1 = 89, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    KeypadPeriod = 99,
    LeftCtrl = 224, LeftShift, LeftAlt, LeftGui, RightCtrl, RightShift, RightAlt, RightGui,
    Back = 270, // the Android back button
};
// clang-format on
inline constexpr int kKeyCount = 512;

enum class MouseButton : uint8_t { Left, Right, Middle, X1, X2 };
inline constexpr int kMouseButtonCount = 5;

enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kGamepadButtonCount = 15;

// Stick values are in [-1, 1] with Y positive up (stick pushed away from the player);
// triggers are in [0, 1].
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

// One physical input a named button (or one side of a named axis) listens to.
struct InputRef {
    enum class Kind : uint8_t {
        Key,
        MouseButton,
        GamepadButton,
        GamepadAxisPositive, // held while the axis is above the gamepad button threshold
        GamepadAxisNegative, // held while the axis is below minus that threshold
    };
    Kind kind = Kind::Key;
    uint16_t code = 0;

    static InputRef key(Key k) { return {Kind::Key, static_cast<uint16_t>(k)}; }
    static InputRef mouse(MouseButton b) { return {Kind::MouseButton, static_cast<uint16_t>(b)}; }
    static InputRef pad(GamepadButton b) { return {Kind::GamepadButton, static_cast<uint16_t>(b)}; }
    static InputRef padAxis(GamepadAxis a, bool positive) {
        return {positive ? Kind::GamepadAxisPositive : Kind::GamepadAxisNegative, static_cast<uint16_t>(a)};
    }
    bool operator==(const InputRef&) const = default;
};

// Names are matched without regard to case. Keys: "W", "Space", "LeftShift", "Up", "F1", "1"...
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key); // "" for a code without a name
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> gamepadAxisFromName(std::string_view name);
std::string_view gamepadAxisName(GamepadAxis axis);

// Binding-file spelling of an input: "W", "Mouse:Left", "Pad:A", "Pad:RightTrigger", "Pad:LeftX-".
std::optional<InputRef> inputFromName(std::string_view name);
std::string inputName(InputRef input);

} // namespace eng
