/*
 * Passes press and release to the item through its handle; without an item both do nothing.
 */
#include "game/mission/pickups/hold_button.h"

namespace game {

void HoldButton::OnPointerDown(eng::PointerEvent&) {
    if (PlayerPickUpItemScript* i = item.get()) i->OnButtonDown();
}

void HoldButton::OnPointerUp(eng::PointerEvent&) {
    if (PlayerPickUpItemScript* i = item.get()) i->OnButtonUp();
}

} // namespace game
