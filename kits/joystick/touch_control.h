#pragma once
// Base of the on-screen controls. A control belongs to the one finger that pressed it: other
// fingers (a thumb on the look area, a second finger on the same control) never move or release
// it, and the finger's own release counts wherever it happens, also when the platform cancels
// the touch. A control never keeps a value it can no longer take back: it lets go when disabled,
// when the app is paused (the finger's release may never arrive) and when the UI forgets its
// finger (the UI drops every pointer at a scene load).

#include "engine/ui/pointer_handler.h"

namespace eng {
class InputSystem;
}

namespace kit {

class TouchControl : public eng::PointerHandler {
public:
    // The finger (pointer id) holding the control, or -1.
    int finger() const { return finger_; }
    bool isHeld() const { return finger_ >= 0; }

    // Lets go as if the finger had lifted.
    void release();

    void OnPointerDown(eng::PointerEvent& e) override;
    void OnPointerUp(eng::PointerEvent& e) override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    ENG_ABSTRACT_COMPONENT(TouchControl, eng::PointerHandler)

protected:
    bool owns(const eng::PointerEvent& e) const { return isHeld() && e.pointerId == finger_; }
    // A free control was pressed by e.pointerId, which now holds it.
    virtual void onFingerDown(const eng::PointerEvent&) {}
    // Its finger lifted, was cancelled or was lost.
    virtual void onFingerUp() {}
    // Once per frame, held or not.
    virtual void onFrame() {}
    // Disabled or paused: nothing may stay held or toggled. Runs after onFingerUp.
    virtual void onStop() {}

    // Window pixels per canvas unit for this control (1 outside a canvas).
    float canvasScale() const;
    // The world's input, or nullptr while it has none (nothing to write to yet, or torn down).
    static eng::InputSystem* input();
    // The world's input, created on first use: for resolving names once.
    static eng::InputSystem& requireInput();

private:
    void stop();

    int finger_ = -1;
};

} // namespace kit
