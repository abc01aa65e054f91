#pragma once
// The plain mouse: position, buttons, wheel and motion this frame.

#include "engine/input/input_codes.h"

#include <array>

#include <glm/vec2.hpp>

namespace eng {

class MouseState {
public:
    // Window pixels, origin top-left.
    glm::vec2 position() const { return position_; }
    // Motion summed over this frame's events, in pixels, y down. Still reported while the mouse
    // is captured (the cursor is hidden and does not move then).
    glm::vec2 delta() const { return delta_; }
    // Wheel steps this frame; y positive away from the user.
    glm::vec2 wheel() const { return wheel_; }
    bool held(MouseButton b) const { return buttons_[index(b)].held; }
    bool pressed(MouseButton b) const { return buttons_[index(b)].pressed; }
    bool released(MouseButton b) const { return buttons_[index(b)].released; }
    // Relative mode: the cursor is hidden and held in the window, motion is mouse look.
    bool captured() const { return captured_; }

    void beginFrame();
    void moveTo(glm::vec2 pos, glm::vec2 motion);
    void buttonDown(MouseButton b);
    void buttonUp(MouseButton b);
    void scroll(glm::vec2 steps) { wheel_ += steps; }
    void setCaptured(bool captured) { captured_ = captured; }
    void releaseAll();

private:
    struct ButtonState {
        bool held = false, pressed = false, released = false;
    };
    static size_t index(MouseButton b) { return static_cast<size_t>(b); }

    glm::vec2 position_{0}, delta_{0}, wheel_{0};
    std::array<ButtonState, kMouseButtonCount> buttons_{};
    bool captured_ = false;
};

} // namespace eng
