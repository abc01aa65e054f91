#pragma once
// Sits on the own rig's player body (beside playercontroller and weaponselector) and lets
// level scripts hand the player a special weapon and give the previous one back: a level
// trigger calls EquipWeapon(31) to put the remote detonator in hand; the detonator, once
// used, calls EquipWeaponLastWeapon().
//
// weaponToEquipID is the weapon to give back: on creation the saved "EquipedWeaponID", then
// every weapon equipped through EquipWeapon other than the detonator. When the detonator is
// handed out, the slot actually in hand is remembered too, so a weapon drawn meanwhile through
// the in-level weapon screen or the inventory overlay is the one given back.

#include "engine/core/reflect.h"
#include "game/player/player_controller.h"
#include "game/player/weapons/weaponselector.h"

#include <vector>

namespace game {

class PlayerControllerWrapperScript : public eng::Component {
public:
    static constexpr int kDetonatorSlot = 31;

    eng::Handle<playercontroller> playerHandler; // found on creation, same object
    eng::Handle<weaponselector> weaponHandler;   // found on creation, same object
    int weaponToEquipID = 0;
    int playerID = 0;
    std::vector<eng::ObjectHandle> weaponsIcon;

    void Awake() override;

    void EquipWeapon(int weaponID);
    void EquipWeaponLastWeapon();

    ENG_COMPONENT(PlayerControllerWrapperScript, eng::Component,
                  ENG_FIELDS(playerHandler, weaponHandler, weaponToEquipID, playerID, weaponsIcon),
                  ENG_OPS(EquipWeapon, EquipWeaponLastWeapon))
};

} // namespace game
