/*
 * Forwards the input system's touches, typed text and editing keys to the UI system once per
 * frame, and does nothing when the world has no input system.
 */
#include "app/pointer_bridge.h"

#include "engine/input/input_module.h"
#include "engine/ui/ui_system.h"

namespace app {

void PointerBridge::frameBegin() {
    eng::InputSystem* input = eng::InputModule::find(world_);
    if (!input) return;
    eng::UiSystem& ui = eng::UiSystem::of(world_);
    for (const eng::Touch& t : input->touches()) {
        switch (t.phase) {
        case eng::TouchPhase::Began: ui.pointerDown(t.id, t.position); break;
        case eng::TouchPhase::Moved: ui.pointerMove(t.id, t.position); break;
        // A cancelled touch also releases its pointer, so the UI isn't left holding one.
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled: ui.pointerUp(t.id, t.position); break;
        case eng::TouchPhase::Stationary: break;
        }
    }
    const eng::KeyboardState& keys = input->keyboard();
    // Text goes in before Return is handled, so characters typed in the same frame precede the
    // submit.
    if (!keys.text().empty()) ui.textInput(keys.text());
    if (keys.typed(eng::Key::Backspace)) ui.backspace();
    if (keys.pressed(eng::Key::Return) || keys.pressed(eng::Key::KeypadEnter)) ui.submit();
}

}  // namespace app
