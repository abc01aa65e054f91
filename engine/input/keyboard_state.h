#pragma once
// Keys held, pressed and released this frame, and the text typed this frame.

#include "engine/input/input_codes.h"

#include <bitset>
#include <string>
#include <string_view>

namespace eng {

class KeyboardState {
public:
    KeyboardState();

    bool held(Key key) const { return valid(key) && held_[index(key)]; }
    // True only in the frame the key went down (a press and release inside one frame still counts).
    bool pressed(Key key) const { return valid(key) && pressed_[index(key)]; }
    bool released(Key key) const { return valid(key) && released_[index(key)]; }
    // Pressed or auto-repeated this frame: what an input field acts on for Backspace and arrows.
    bool typed(Key key) const { return valid(key) && typed_[index(key)]; }
    bool anyPressed() const { return pressed_.any(); }
    // UTF-8 text entered this frame.
    std::string_view text() const { return text_; }

    void beginFrame();
    void keyDown(Key key, bool repeat);
    void keyUp(Key key);
    void appendText(std::string_view utf8);
    void releaseAll();

private:
    static bool valid(Key key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCount; }
    static size_t index(Key key) { return static_cast<size_t>(key); }

    std::bitset<kKeyCount> held_, pressed_, released_, typed_;
    std::string text_;
};

} // namespace eng
