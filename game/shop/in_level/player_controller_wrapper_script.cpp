#include "game/shop/in_level/player_controller_wrapper_script.h"

#include "engine/core/log.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

namespace game {

void PlayerControllerWrapperScript::Awake() {
    if (playercontroller* p = getComponent<playercontroller>())
        playerHandler = eng::Handle<playercontroller>(p);
    if (weaponselector* w = getComponent<weaponselector>()) weaponHandler = eng::Handle<weaponselector>(w);
    weaponToEquipID = eng::prefs().getInt(keys::kEquipedWeaponID);
}

void PlayerControllerWrapperScript::EquipWeapon(int weaponID) {
    weaponselector* carousel = weaponHandler.get();
    if (weaponID != kDetonatorSlot) {
        weaponToEquipID = weaponID;
        ENG_LOG_DEBUG("Equip Remoter");
    } else if (carousel && carousel->currentweapon != kDetonatorSlot) {
        // The weapon in hand may have come from the carousel's own overlay or the in-level
        // screen, which do not pass through here.
        weaponToEquipID = carousel->currentweapon;
    }
    if (carousel) carousel->SwitchWeaponWithIndex(weaponID);
}

void PlayerControllerWrapperScript::EquipWeaponLastWeapon() {
    if (weaponselector* carousel = weaponHandler.get()) carousel->SwitchWeaponWithIndex(weaponToEquipID);
}

} // namespace game
