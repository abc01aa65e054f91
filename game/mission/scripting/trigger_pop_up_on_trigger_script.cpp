/*
 * The first player entry latches isOnce, shows the message if there is an interface manager, and
 * switches both lists; disabling comes last, so an object in both lists ends up inactive.
 */
#include "game/mission/scripting/trigger_pop_up_on_trigger_script.h"

#include "game/mission/scripting/script_util.h"
#include "game/mission/ui_manager_script.h"

namespace game {

void TriggerPopUpOnTriggerScript::OnTriggerEnter(eng::Collider& other) {
    if (isOnce || !scripting::isPlayer(other)) return;
    isOnce = true;
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->TriggerPopUpMessage(message);
    scripting::setActive(objToEnable, true);
    scripting::setActive(objToDisable, false);
}

} // namespace game
