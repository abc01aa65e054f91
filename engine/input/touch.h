#pragma once
// One finger on the screen, as the game reads it in a frame.

#include <glm/vec2.hpp>

namespace eng {

enum class TouchPhase {
    Began,      // put down this frame
    Moved,      // moved this frame
    Stationary, // down, did not move this frame
    Ended,      // lifted this frame; gone next frame
    Cancelled,  // taken away by the system this frame (focus lost, mouse captured); gone next frame
};

struct Touch {
    int id = 0; // small and stable while the finger is down: lowest free from 0
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};      // window pixels, origin top-left
    glm::vec2 deltaPosition{0}; // movement since last frame (0 in the frame it began)
    glm::vec2 startPosition{0}; // where it went down
};

} // namespace eng
