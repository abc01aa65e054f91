/*
 * Builds input events as plain values, with one factory for each event type. A factory starts from
 * a default-filled event, sets the type, then fills just the fields that type uses, so a reader
 * must check the type before relying on any other field. Some fields change meaning with the type:
 * device is a finger or a pad, position is a point or a window size, and delta is pixels or wheel
 * steps.
 */
#include "engine/input/input_event.h"

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

// Fields the factory does not set keep the struct's defaults, so a key event, for instance, still
// reads as MouseButton::Left.
InputEvent make(InputEventType type) {
    InputEvent e;
    e.type = type;
    return e;
}

} // namespace

InputEvent InputEvent::keyDown(Key k, bool isRepeat) {
    InputEvent e = make(InputEventType::KeyDown);
    e.key = k;
    e.repeat = isRepeat;
    return e;
}

InputEvent InputEvent::keyUp(Key k) {
    InputEvent e = make(InputEventType::KeyUp);
    e.key = k;
    return e;
}

InputEvent InputEvent::textInput(std::string_view utf8) {
    InputEvent e = make(InputEventType::Text);
    // With a capacity of 32, at most 31 bytes are copied, which keeps one for the terminator. If
    // byte 31 is the second byte of a two-byte character, the loop below steps back to 30 and the
    // whole character is dropped. Text of 31 bytes or fewer skips the loop, because n then equals
    // the size.
    size_t n = std::min(utf8.size(), static_cast<size_t>(kTextCapacity - 1));
    // Never cut a multi-byte character in half.
    while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(e.text, utf8.data(), n);
    e.text[n] = '\0';
    return e;
}

InputEvent InputEvent::mouseButtonDown(MouseButton b, glm::vec2 pos) {
    InputEvent e = make(InputEventType::MouseButtonDown);
    e.mouseButton = b;
    e.position = pos;
    return e;
}

InputEvent InputEvent::mouseButtonUp(MouseButton b, glm::vec2 pos) {
    InputEvent e = make(InputEventType::MouseButtonUp);
    e.mouseButton = b;
    e.position = pos;
    return e;
}

InputEvent InputEvent::mouseMotion(glm::vec2 pos, glm::vec2 motion) {
    InputEvent e = make(InputEventType::MouseMotion);
    e.position = pos;
    e.delta = motion;
    return e;
}

InputEvent InputEvent::mouseWheel(glm::vec2 steps) {
    InputEvent e = make(InputEventType::MouseWheel);
    e.delta = steps;
    return e;
}

InputEvent InputEvent::touchDown(int64_t finger, glm::vec2 pos) {
    InputEvent e = make(InputEventType::TouchDown);
    e.device = finger;
    e.position = pos;
    return e;
}

InputEvent InputEvent::touchMove(int64_t finger, glm::vec2 pos) {
    InputEvent e = make(InputEventType::TouchMove);
    e.device = finger;
    e.position = pos;
    return e;
}

InputEvent InputEvent::touchUp(int64_t finger, glm::vec2 pos) {
    InputEvent e = make(InputEventType::TouchUp);
    e.device = finger;
    e.position = pos;
    return e;
}

// Carries no position, since InputSystem cancels a finger by its id alone.
InputEvent InputEvent::touchCancel(int64_t finger) {
    InputEvent e = make(InputEventType::TouchCancel);
    e.device = finger;
    return e;
}

InputEvent InputEvent::gamepadAdded(int64_t pad) {
    InputEvent e = make(InputEventType::GamepadAdded);
    e.device = pad;
    return e;
}

InputEvent InputEvent::gamepadRemoved(int64_t pad) {
    InputEvent e = make(InputEventType::GamepadRemoved);
    e.device = pad;
    return e;
}

InputEvent InputEvent::gamepadButtonDown(int64_t pad, GamepadButton b) {
    InputEvent e = make(InputEventType::GamepadButtonDown);
    e.device = pad;
    e.gamepadButton = b;
    return e;
}

InputEvent InputEvent::gamepadButtonUp(int64_t pad, GamepadButton b) {
    InputEvent e = make(InputEventType::GamepadButtonUp);
    e.device = pad;
    e.gamepadButton = b;
    return e;
}

InputEvent InputEvent::gamepadAxisMotion(int64_t pad, GamepadAxis a, float v) {
    InputEvent e = make(InputEventType::GamepadAxisMotion);
    e.device = pad;
    e.gamepadAxis = a;
    e.value = v;
    return e;
}

// The size travels in position as floats; InputSystem keeps it as windowSize_, which scales SDL's
// finger coordinates.
InputEvent InputEvent::windowResized(int width, int height) {
    InputEvent e = make(InputEventType::WindowResized);
    e.position = {static_cast<float>(width), static_cast<float>(height)};
    return e;
}

InputEvent InputEvent::focusLost() {
    return make(InputEventType::FocusLost);
}

} // namespace eng
