/*
 * Logs the name of the object on the other side of each new contact, skipping one that no longer
 * resolves.
 */
#include "game/mission/scripting/shooting_bill_board_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision.h"

namespace game {

void ShootingBillBoardScript::OnCollisionEnter(const eng::Collision& c) {
    if (const eng::SceneObject* other = c.gameObject.get()) ENG_LOG_DEBUG(other->name());
}

} // namespace game
