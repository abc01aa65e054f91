#pragma once
// Components that react to pointers (touches and the mouse acting as a finger) derive from
// PointerHandler and override what they need. The UI system sends each event to the nearest
// handler at or above the topmost element under the pointer.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace eng {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.f};       // window pixels, origin bottom left
    glm::vec2 pressPosition{0.f};
    glm::vec2 delta{0.f};
    bool dragging = false;
};

class PointerHandler : public Component {
public:
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    // Handlers that take drags keep them from scroll views above them.
    virtual bool wantsDrag() const { return false; }

    ENG_ABSTRACT_COMPONENT(PointerHandler, Component)
};

}  // namespace eng
