/*
 * Drag events add finger motion in window pixels to motion_, and onFrame converts the sum into one
 * axis value per frame and clears it. The axis ids are looked up at each press. written_ remembers
 * the last value, so a single zero follows the motion and idle frames write nothing.
 */
#include "kits/joystick/touch_look_area.h"

#include "engine/input/input_system.h"

namespace kit {

void TouchLookArea::onFingerDown(const eng::PointerEvent&) {
    eng::InputSystem& in = requireInput();
    horizontalId_ = horizontalAxis.empty() ? eng::AxisId{} : in.axisId(horizontalAxis);
    verticalId_ = verticalAxis.empty() ? eng::AxisId{} : in.axisId(verticalAxis);
}

void TouchLookArea::OnBeginDrag(eng::PointerEvent& e) {
    // The motion from the press up to this event's start; OnDrag adds this event's own part.
    if (owns(e)) motion_ += (e.position - e.pressPosition) - e.delta;
}

void TouchLookArea::OnDrag(eng::PointerEvent& e) {
    if (owns(e)) motion_ += e.delta;
}

void TouchLookArea::OnPointerUp(eng::PointerEvent& e) {
    // Must run before the base call, which gives up the finger and makes owns() false. The next
    // onFrame still delivers this last motion.
    if (owns(e) && e.dragging) motion_ += e.delta;
    TouchControl::OnPointerUp(e);
}

void TouchLookArea::onFrame() {
    const glm::vec2 v = motion_ == glm::vec2(0.f) ? motion_ : motion_ / canvasScale() * sensitivity;
    motion_ = glm::vec2(0.f);
    if (v != glm::vec2(0.f) || written_ != glm::vec2(0.f)) write(v);
}

void TouchLookArea::onStop() {
    motion_ = glm::vec2(0.f);
    if (written_ != glm::vec2(0.f)) write(glm::vec2(0.f));
}

void TouchLookArea::write(glm::vec2 v) {
    written_ = v;
    eng::InputSystem* in = input();
    if (!in) return;
    if (horizontalId_.valid()) in->setVirtualAxis(horizontalId_, v.x);
    if (verticalId_.valid()) in->setVirtualAxis(verticalId_, v.y);
}

} // namespace kit
