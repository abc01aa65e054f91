/*
 * Gathers pointer motion, wheel steps and button edges until beginFrame clears them; position and
 * held buttons carry over between frames.
 */
#include "engine/input/mouse_state.h"

namespace eng {

void MouseState::beginFrame() {
    delta_ = glm::vec2(0);
    wheel_ = glm::vec2(0);
    for (ButtonState& b : buttons_)
        b.pressed = b.released = false;
}

void MouseState::moveTo(glm::vec2 pos, glm::vec2 motion) {
    position_ = pos;
    delta_ += motion;
}

void MouseState::buttonDown(MouseButton b) {
    ButtonState& s = buttons_[index(b)];
    // A repeated down is dropped, so pressed marks a real change; down then up in one frame leaves
    // both edges set.
    if (s.held) return;
    s.held = true;
    s.pressed = true;
}

void MouseState::buttonUp(MouseButton b) {
    ButtonState& s = buttons_[index(b)];
    if (!s.held) return;
    s.held = false;
    s.released = true;
}

void MouseState::releaseAll() {
    for (ButtonState& s : buttons_) {
        if (s.held) s.released = true;
        s.held = false;
    }
}

} // namespace eng
