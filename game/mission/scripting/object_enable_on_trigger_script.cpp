/*
 * The first player entry latches isOnce and switches the list; scene data that sets isOnce
 * beforehand disarms the volume.
 */
#include "game/mission/scripting/object_enable_on_trigger_script.h"

#include "game/mission/scripting/script_util.h"

namespace game {

void ObjectEnableOnTriggerScript::OnTriggerEnter(eng::Collider& other) {
    if (isOnce || !scripting::isPlayer(other)) return;
    isOnce = true;
    scripting::setActive(objectToEnable, toSet);
}

} // namespace game
