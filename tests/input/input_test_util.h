#pragma once
// Drives an InputSystem frame by frame, the way the frame loop does.

#include "engine/input/input_system.h"

#include <functional>

namespace eng::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// One frame: beginFrame, the given device events / injections, update.
inline void frame(InputSystem& input, const std::function<void()>& during = {}, float dt = kFrame) {
    input.beginFrame();
    if (during) during();
    input.update(dt);
}

} // namespace eng::test
