#pragma once
// The movement stick. Pressed inside its rectangle (the touch area), it follows its finger:
// the knob moves with the finger up to `radius` from the centre, and the stick writes its
// normalised deflection to two named axes every frame while held (0 on release). With
// `floating`, the centre is where the finger went down and the base moves there; otherwise the
// centre is the base's centre. Keyboard and gamepad feed the same axes; the input system reads
// the larger magnitude of the two.
//
// Value: deflection = (finger - centre) / radius, clamped to length 1. A deflection shorter
// than deadZone reads 0; beyond it the length is rescaled so it grows from 0 at the dead zone
// to 1 at the radius, direction kept. +x right, +y up.

#include "kits/joystick/touch_control.h"

#include "engine/core/handle.h"
#include "engine/input/named_inputs.h"

#include <string>

#include <glm/vec2.hpp>

namespace eng {
class RectTransform;
}

namespace kit {

class VirtualJoystick : public TouchControl {
public:
    eng::Handle<eng::RectTransform> knob; // follows the finger (optional)
    eng::Handle<eng::RectTransform> base; // the ring around the knob (optional)
    float radius = 75.f;                  // canvas units of travel for full deflection
    float deadZone = 0.1f;                // fraction of radius that reads 0, in [0, 0.99]
    bool floating = true;
    std::string horizontalAxis = "Horizontal"; // empty: not written
    std::string verticalAxis = "Vertical";

    // The value written this frame (0 while not held).
    glm::vec2 value() const { return value_; }

    void OnDrag(eng::PointerEvent& e) override;
    bool wantsDrag() const override { return true; }

    ENG_COMPONENT(VirtualJoystick, TouchControl,
                  ENG_FIELDS(knob, base, radius, deadZone, floating, horizontalAxis, verticalAxis))

private:
    void onFingerDown(const eng::PointerEvent& e) override;
    void onFingerUp() override;
    void onFrame() override;
    void follow(glm::vec2 fingerPos);
    void write(glm::vec2 v) const;

    glm::vec2 centre_{0.f}; // window pixels, origin bottom left
    glm::vec2 value_{0.f};
    glm::vec2 knobRest_{0.f}, baseRest_{0.f};
    eng::AxisId horizontalId_, verticalId_;
};

} // namespace kit
