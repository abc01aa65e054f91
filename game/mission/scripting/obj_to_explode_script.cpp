/*
 * Activates the listed start objects again each time the component is enabled.
 */
#include "game/mission/scripting/obj_to_explode_script.h"

#include "game/mission/scripting/script_util.h"

namespace game {

void ObjToExplodeScript::OnEnable() {
    scripting::setActive(objToEnableOnStart, true);
}

} // namespace game
