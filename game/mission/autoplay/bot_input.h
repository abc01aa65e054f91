#pragma once
// The bot's hands: the named axes and buttons the player rig reads, held through the input
// layer's scripted channel (the one the front end's --input scripts use). A value is injected
// only when it changes; everything injected is applied by the next frame's input update, the
// same as a device event, so every reader of that frame sees it.

#include "engine/input/input_system.h"

namespace game {

class BotInput {
public:
    // Resolves the names once; call again after the input system changed (a new World).
    void bind(eng::InputSystem& input);
    bool bound() const { return input_ != nullptr; }

    void move(float horizontal, float vertical);
    void look(float yaw, float pitch); // "Mouse X" / "Mouse Y": degrees = value x sensitivity
    void fire(bool held);
    void aim(bool held);
    void run(bool held);
    void melee(bool held);
    // Down this frame, up at the next release() call.
    void tapReload() { tap(reload_, reloadHeld_); }
    void tapJump() { tap(jump_, jumpHeld_); }
    // Lets go of one-frame presses from the last frame (call once a frame, before new input).
    void releaseTaps();
    // Lets go of everything.
    void releaseAll();

    bool firing() const { return fireHeld_; }
    bool aiming() const { return aimHeld_; }
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }

private:
    void setAxis(eng::AxisId id, float& current, float value);
    void setButton(eng::ButtonId id, bool& current, bool down);
    void tap(eng::ButtonId id, bool& held);

    eng::InputSystem* input_ = nullptr;
    eng::AxisId horizontalId_, verticalId_, lookXId_, lookYId_;
    eng::ButtonId fire_, aim_, run_, melee_, reload_, jump_;
    float horizontal_ = 0, vertical_ = 0, lookX_ = 0, lookY_ = 0;
    bool fireHeld_ = false, aimHeld_ = false, runHeld_ = false, meleeHeld_ = false, reloadHeld_ = false,
         jumpHeld_ = false;
};

} // namespace game
