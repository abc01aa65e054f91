/*
 * Remembers the last value sent for each control and passes a new one to the input system only
 * when it differs. The public calls all end in setAxis or setButton, which do nothing until bind
 * has supplied the input system. A tap is an ordinary press that stays down until releaseTaps
 * lifts it.
 */
#include "game/mission/autoplay/bot_input.h"

namespace game {

void BotInput::bind(eng::InputSystem& input) {
    input_ = &input;
    horizontalId_ = input.axisId("Horizontal");
    verticalId_ = input.axisId("Vertical");
    lookXId_ = input.axisId("Mouse X");
    lookYId_ = input.axisId("Mouse Y");
    fire_ = input.buttonId("Fire1");
    aim_ = input.buttonId("Aim");
    run_ = input.buttonId("Run1");
    melee_ = input.buttonId("Melee");
    reload_ = input.buttonId("Reload");
    jump_ = input.buttonId("Jump");
}

void BotInput::setAxis(eng::AxisId id, float& current, float value) {
    // The stored value changes only together with an injection, so the two stay in step. After
    // move(0, 1) from rest, a second move(0, 1) sends nothing.
    if (!input_ || value == current) return;
    current = value;
    input_->injectAxis(id, value);
}

void BotInput::setButton(eng::ButtonId id, bool& current, bool down) {
    if (!input_ || down == current) return;
    current = down;
    input_->injectButton(id, down);
}

void BotInput::tap(eng::ButtonId id, bool& held) {
    // A second tap before releaseTaps finds the button already down and makes no new press.
    setButton(id, held, true);
}

void BotInput::move(float horizontal, float vertical) {
    setAxis(horizontalId_, horizontal_, horizontal);
    setAxis(verticalId_, vertical_, vertical);
}

void BotInput::look(float yaw, float pitch) {
    setAxis(lookXId_, lookX_, yaw);
    setAxis(lookYId_, lookY_, pitch);
}

void BotInput::fire(bool held) {
    setButton(fire_, fireHeld_, held);
}

void BotInput::aim(bool held) {
    setButton(aim_, aimHeld_, held);
}

void BotInput::run(bool held) {
    setButton(run_, runHeld_, held);
}

void BotInput::melee(bool held) {
    setButton(melee_, meleeHeld_, held);
}

void BotInput::releaseTaps() {
    setButton(reload_, reloadHeld_, false);
    setButton(jump_, jumpHeld_, false);
}

void BotInput::releaseAll() {
    move(0, 0);
    look(0, 0);
    fire(false);
    aim(false);
    run(false);
    melee(false);
    releaseTaps();
}

} // namespace game
