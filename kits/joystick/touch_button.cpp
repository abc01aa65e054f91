#include "kits/joystick/touch_button.h"

#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"

namespace kit {

void TouchButton::Awake() {
    if (targetGraphic.isNull())
        if (eng::Graphic* g = getComponent<eng::Graphic>()) targetGraphic = eng::Handle<eng::Graphic>(g);
    if (eng::Graphic* g = targetGraphic.get()) g->tint = normalColor;
}

void TouchButton::onFingerDown(const eng::PointerEvent&) {
    // Named when pressed, so a name set from code after the button was made still counts; a
    // toggle that is on keeps the id it was switched on with.
    if (!on_) id_ = buttonName.empty() ? eng::ButtonId{} : requireInput().buttonId(buttonName);
    setOn(toggle ? !on_ : true);
}

void TouchButton::onFingerUp() {
    if (!toggle) setOn(false);
}

void TouchButton::onStop() {
    setOn(false);
}

void TouchButton::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    if (eng::Graphic* g = targetGraphic.get()) g->tint = on ? pressedColor : normalColor;
    if (eng::InputSystem* in = input(); in && id_.valid()) in->setVirtualButton(id_, on);
}

} // namespace kit
