#pragma once
// A large, usually transparent area that turns finger motion into look input: while its finger
// drags on it, each frame writes the finger's motion that frame to two named axes (0 in frames
// it does not move, and once it lifts).
//
// Units: axis value = motion in canvas units * sensitivity. A canvas unit is a pixel of the
// canvas's reference layout (1280x720 for the game's canvases): the motion in window pixels is
// divided by the canvas's scale factor, so the same swipe across the same part of the screen
// turns the view as far on a small phone as on a large tablet. At the reference resolution the
// default sensitivity matches the mouse-look binding (0.1 per pixel). The value is per frame,
// like mouse motion: the sum over a swipe does not depend on the frame rate.
//
// The first few pixels of a touch, before the UI counts it as a drag, are not lost: they are
// added in the frame the drag begins.

#include "kits/joystick/touch_control.h"

#include "engine/input/named_inputs.h"

#include <string>

#include <glm/vec2.hpp>

namespace kit {

class TouchLookArea : public TouchControl {
public:
    std::string horizontalAxis = "Mouse X"; // empty: not written
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f; // axis units per canvas unit of finger motion

    // The value written this frame (+x right, +y up).
    glm::vec2 value() const { return written_; }

    void OnBeginDrag(eng::PointerEvent& e) override;
    void OnDrag(eng::PointerEvent& e) override;
    void OnPointerUp(eng::PointerEvent& e) override;
    bool wantsDrag() const override { return true; }

    ENG_COMPONENT(TouchLookArea, TouchControl, ENG_FIELDS(horizontalAxis, verticalAxis, sensitivity))

private:
    void onFingerDown(const eng::PointerEvent& e) override;
    void onFrame() override;
    void onStop() override;
    void write(glm::vec2 v);

    glm::vec2 motion_{0.f}; // window pixels gathered since the last frame
    glm::vec2 written_{0.f};
    eng::AxisId horizontalId_, verticalId_;
};

} // namespace kit
