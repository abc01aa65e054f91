/*
 * Switches the listed objects off at activation; nothing here switches them back on.
 */
#include "game/mission/scripting/diable_objs.h"

#include "game/mission/scripting/script_util.h"

namespace game {

void DiableObjs::OnEnable() {
    scripting::setActive(items, false);
}

} // namespace game
