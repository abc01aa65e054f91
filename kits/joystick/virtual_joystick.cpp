/*
 * A press fixes the stick's centre and saves where knob and base rest, then follow() turns each
 * finger position into a deflection. While the finger holds, onFrame writes the stored value every
 * frame, even without new drag events. Lifting the finger writes zero and puts both rects back.
 */
#include "kits/joystick/virtual_joystick.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace kit {

namespace {

// Moves a rect so its centre lands on a window point (pixels, origin bottom left).
// anchoredPosition is in the parent's units, which its scale and the canvas's stretch.
void moveCentreTo(eng::RectTransform& rt, glm::vec2 point, float canvasScale) {
    // With a canvas scale of 2 and a parent scale of 1.5, one unit covers 3 pixels, so a 30 pixel
    // move changes anchoredPosition by 10.
    glm::vec2 pixelsPerUnit(canvasScale);
    if (eng::SceneObject* p = rt.object().parent()) {
        const glm::vec3 s = p->transform().lossyScale();
        pixelsPerUnit *= glm::vec2(s.x, s.y);
    }
    if (pixelsPerUnit.x == 0.f || pixelsPerUnit.y == 0.f) return;
    rt.anchoredPosition += (point - rt.screenRect().center()) / pixelsPerUnit;
}

glm::vec2 applyDeadZone(glm::vec2 deflection, float deadZone) {
    const float length = glm::length(deflection);
    const float dz = std::clamp(deadZone, 0.f, 0.99f);
    // The zero test matters when the dead zone is 0, where the division by length below would
    // fail.
    if (length <= dz || length == 0.f) return glm::vec2(0.f);
    // With a dead zone of 0.1, a length of 0.55 gives 0.45 / 0.9 = 0.5. The clamp to 0.99 keeps
    // the divisor above zero.
    const float scaled = (std::min(length, 1.f) - dz) / (1.f - dz);
    return deflection * (scaled / length);
}

} // namespace

void VirtualJoystick::onFingerDown(const eng::PointerEvent& e) {
    eng::InputSystem& in = requireInput();
    horizontalId_ = horizontalAxis.empty() ? eng::AxisId{} : in.axisId(horizontalAxis);
    verticalId_ = verticalAxis.empty() ? eng::AxisId{} : in.axisId(verticalAxis);

    eng::RectTransform* knobRect = knob.get();
    eng::RectTransform* baseRect = base.get();
    // Saved before anything moves, since onFingerUp restores these positions.
    if (knobRect) knobRest_ = knobRect->anchoredPosition;
    if (baseRect) baseRest_ = baseRect->anchoredPosition;
    if (floating) {
        centre_ = e.position;
        if (baseRect) moveCentreTo(*baseRect, centre_, canvasScale());
    } else {
        const eng::RectTransform* around = baseRect ? baseRect : getComponent<eng::RectTransform>();
        centre_ = around ? around->screenRect().center() : e.position;
    }
    // A fixed stick pressed off centre deflects at once; a floating one starts at zero.
    follow(e.position);
}

void VirtualJoystick::OnDrag(eng::PointerEvent& e) {
    if (owns(e)) follow(e.position);
}

void VirtualJoystick::follow(glm::vec2 fingerPos) {
    const float scale = canvasScale();
    const float radiusPixels = std::max(radius, 1e-3f) * scale;
    glm::vec2 deflection = (fingerPos - centre_) / radiusPixels;
    if (const float length = glm::length(deflection); length > 1.f) deflection /= length;
    value_ = applyDeadZone(deflection, deadZone);
    // The knob uses the deflection before the dead zone, so it still moves under the finger while
    // the value reads 0.
    if (eng::RectTransform* k = knob.get()) moveCentreTo(*k, centre_ + deflection * radiusPixels, scale);
}

void VirtualJoystick::onFrame() {
    if (isHeld()) write(value_);
}

void VirtualJoystick::onFingerUp() {
    value_ = glm::vec2(0.f);
    // Written here because onFrame writes only while held, so the axes would otherwise keep their
    // last deflection.
    write(value_);
    if (eng::RectTransform* k = knob.get()) k->anchoredPosition = knobRest_;
    if (eng::RectTransform* b = base.get()) b->anchoredPosition = baseRest_;
}

void VirtualJoystick::write(glm::vec2 v) const {
    eng::InputSystem* in = input();
    if (!in) return;
    if (horizontalId_.valid()) in->setVirtualAxis(horizontalId_, v.x);
    if (verticalId_.valid()) in->setVirtualAxis(verticalId_, v.y);
}

} // namespace kit
