/*
 * Enables the linked box on entry by any collider; nothing here disables it again.
 */
#include "game/mission/scripting/edge_climb_trigger_activate.h"

namespace game {

void EdgeClimbTriggerActivate::OnTriggerEnter(eng::Collider&) {
    if (eng::BoxCollider* box = triggerToActivate.get()) box->setEnabled(true);
}

} // namespace game
