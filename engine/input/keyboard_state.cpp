#include "engine/input/keyboard_state.h"

namespace eng {

KeyboardState::KeyboardState() {
    text_.reserve(128);
}

void KeyboardState::beginFrame() {
    pressed_.reset();
    released_.reset();
    typed_.reset();
    text_.clear(); // keeps its capacity
}

void KeyboardState::keyDown(Key key, bool repeat) {
    if (!valid(key)) return;
    const size_t i = index(key);
    typed_[i] = true;
    // A repeat, or a down for a key we already hold (a missed up), is not a new press.
    if (repeat || held_[i]) return;
    held_[i] = true;
    pressed_[i] = true;
}

void KeyboardState::keyUp(Key key) {
    if (!valid(key)) return;
    const size_t i = index(key);
    if (!held_[i]) return;
    held_[i] = false;
    released_[i] = true;
}

void KeyboardState::appendText(std::string_view utf8) {
    text_.append(utf8);
}

void KeyboardState::releaseAll() {
    released_ |= held_;
    held_.reset();
}

} // namespace eng
