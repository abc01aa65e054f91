/*
 * Switches the object off at the player's first contact; other colliders are ignored and do not
 * use up the single shot.
 */
#include "game/mission/scripting/disable_obj_on_trigger_script.h"

#include "engine/core/scene_object.h"
#include "game/mission/scripting/script_util.h"

namespace game {

void DisableObjOnTriggerScript::OnTriggerEnter(eng::Collider& other) {
    if (isOnce || !scripting::isPlayer(other)) return;
    isOnce = true;
    object().setActive(false);
}

} // namespace game
