/*
 * Hands each activation straight to the call list, with no once-only guard.
 */
#include "game/mission/scripting/call_on_enable.h"

namespace game {

void CallOnEnable::OnEnable() {
    calls.invoke();
}

} // namespace game
