#include "kits/joystick/touch_control.h"

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace kit {

void TouchControl::release() {
    if (!isHeld()) return;
    finger_ = -1;
    onFingerUp();
}

void TouchControl::OnPointerDown(eng::PointerEvent& e) {
    if (isHeld()) return; // a second finger on a held control is not its finger
    finger_ = e.pointerId;
    onFingerDown(e);
}

void TouchControl::OnPointerUp(eng::PointerEvent& e) {
    if (owns(e)) release();
}

void TouchControl::Update() {
    // The UI tracks each finger from press to release; one it no longer knows will never
    // send its release.
    if (isHeld() && !eng::UiSystem::of(eng::World::require()).isPointerOverUi(finger_)) release();
    onFrame();
}

void TouchControl::OnDisable() {
    stop();
}

void TouchControl::OnApplicationPause(bool paused) {
    if (paused) stop();
}

void TouchControl::stop() {
    release();
    onStop();
}

float TouchControl::canvasScale() const {
    const eng::Canvas* c = object().getComponentInParent<eng::Canvas>();
    return c ? c->scaleFactor() : 1.f;
}

eng::InputSystem* TouchControl::input() {
    eng::World* w = eng::World::current();
    return w ? eng::InputModule::find(*w) : nullptr;
}

eng::InputSystem& TouchControl::requireInput() {
    return eng::InputModule::of(eng::World::require());
}

} // namespace kit
