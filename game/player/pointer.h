#pragma once
// The primary pointer of the touch screen (the mouse acts as finger 0 on a desktop).

#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"

#include <glm/vec2.hpp>

namespace game {

// The first finger down this frame, lifted ones excluded; null when none.
inline const eng::Touch* primaryPointer(const eng::InputSystem& input) {
    for (const eng::Touch& t : input.touches())
        if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Cancelled) return &t;
    return nullptr;
}

// Window pixels (origin top left) to Screen pixels (origin bottom left).
inline glm::vec2 toScreenPoint(glm::vec2 window) {
    return {window.x, static_cast<float>(eng::Screen::height()) - window.y};
}

} // namespace game
