#pragma once
// An on-screen button for a named input ("Fire1", "Aim", "Jump", ...). Held while the finger
// that pressed it is down, wherever that finger moves, until it lifts or is cancelled; or, with
// `toggle`, each press flips it on or off (crouch, aim). Pressed or on, its graphic is tinted
// with pressedColor. A press written during a frame is seen as pressed by the game in the next
// frame. Keyboard, mouse and gamepad hold the same names; the button is held if either does.

#include "kits/joystick/touch_control.h"

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/input/named_inputs.h"
#include "engine/ui/graphic.h"

#include <string>

namespace kit {

class TouchButton : public TouchControl {
public:
    std::string buttonName = "Fire1";
    bool toggle = false;
    eng::Handle<eng::Graphic> targetGraphic; // default: the object's own graphic
    eng::Color normalColor = eng::Color::white();
    eng::Color pressedColor{0.6f, 0.6f, 0.6f, 1.f};

    // Whether the button holds its input down (held, or toggled on).
    bool isOn() const { return on_; }

    void Awake() override;

    ENG_COMPONENT(TouchButton, TouchControl,
                  ENG_FIELDS(buttonName, toggle, targetGraphic, normalColor, pressedColor))

private:
    void onFingerDown(const eng::PointerEvent& e) override;
    void onFingerUp() override;
    void onStop() override;
    void setOn(bool on);

    bool on_ = false;
    eng::ButtonId id_;
};

} // namespace kit
