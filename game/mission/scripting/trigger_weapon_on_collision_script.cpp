/*
 * On the first player entry, looks up the controller wrapper and calls its EquipWeapon by name,
 * then switches the marker and both lists.
 */
#include "game/mission/scripting/trigger_weapon_on_collision_script.h"

#include "game/mission/peer_lookup.h"
#include "game/mission/scripting/script_util.h"

namespace game {

namespace {
constexpr std::string_view kWrapper = "PlayerControllerWrapperScript";
}

void TriggerWeaponOnCollisionScript::OnTriggerEnter(eng::Collider& other) {
    if (isOnce || !scripting::isPlayer(other)) return;
    isOnce = true;
    // A set PCW limits the lookup to that object; there is no second search through the scene when
    // the wrapper is not found on it.
    eng::Component* wrapper = PCW ? peers::on(PCW.get(), kWrapper) : peers::findFirst(kWrapper);
    peers::call(wrapper, "EquipWeapon", kDetonatorSlot);
    scripting::setActive(effect, false);
    scripting::setActive(objToEnable, true);
    scripting::setActive(objToDisable, false);
}

} // namespace game
