#pragma once
// One input event in our own terms. SDL events are translated into these (input_sdl.cpp), and
// tests and scripted play build them directly, so both take the same path through InputSystem.

#include "engine/input/input_codes.h"

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

namespace eng {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    Text,
    MouseButtonDown,
    MouseButtonUp,
    MouseMotion,
    MouseWheel,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    GamepadAdded,
    GamepadRemoved,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxisMotion,
    WindowResized,
    FocusLost, // window lost focus or app went to the background: everything held is let go
};

struct InputEvent {
    // Longest UTF-8 text one event carries (SDL's limit, with room for the terminator).
    static constexpr int kTextCapacity = 32;

    InputEventType type = InputEventType::KeyDown;
    Key key = Key::Unknown;
    bool repeat = false; // key auto-repeat
    MouseButton mouseButton = MouseButton::Left;
    GamepadButton gamepadButton = GamepadButton::A;
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;
    int64_t device = 0;    // touch: the finger's id from the device; gamepad: the pad's device id
    glm::vec2 position{0}; // window pixels, origin top-left (mouse, touch); size for WindowResized
    glm::vec2 delta{0};    // mouse motion in pixels (y down); wheel steps (y away from the user)
    float value = 0;       // gamepad axis: sticks [-1, 1] Y up, triggers [0, 1]
    char text[kTextCapacity] = {};

    static InputEvent keyDown(Key k, bool isRepeat = false);
    static InputEvent keyUp(Key k);
    static InputEvent textInput(std::string_view utf8); // cut at kTextCapacity - 1 bytes
    static InputEvent mouseButtonDown(MouseButton b, glm::vec2 pos);
    static InputEvent mouseButtonUp(MouseButton b, glm::vec2 pos);
    static InputEvent mouseMotion(glm::vec2 pos, glm::vec2 motion);
    static InputEvent mouseWheel(glm::vec2 steps);
    static InputEvent touchDown(int64_t finger, glm::vec2 pos);
    static InputEvent touchMove(int64_t finger, glm::vec2 pos);
    static InputEvent touchUp(int64_t finger, glm::vec2 pos);
    static InputEvent touchCancel(int64_t finger);
    static InputEvent gamepadAdded(int64_t pad);
    static InputEvent gamepadRemoved(int64_t pad);
    static InputEvent gamepadButtonDown(int64_t pad, GamepadButton b);
    static InputEvent gamepadButtonUp(int64_t pad, GamepadButton b);
    static InputEvent gamepadAxisMotion(int64_t pad, GamepadAxis a, float v);
    static InputEvent windowResized(int width, int height);
    static InputEvent focusLost();
};

} // namespace eng
