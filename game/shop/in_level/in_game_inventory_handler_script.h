#pragma once
// A plain weapon list for the shooter kit's player body: owned weapons show without their
// lock; clicking one selects it in the kit's weapon list, stores it as the equipped weapon
// ("EquipWeapon" and "EquipedWeaponID") and closes the list. Locked weapons do nothing.
//
// The kit's weapon list is an object whose children are its weapons in order; the selected
// one is the only active child.

#include "engine/core/reflect.h"
#include "game/player/weapons/weaponselector.h"

#include <string>
#include <vector>

namespace game {

class InGameInventoryHandlerScript : public eng::Component {
public:
    std::vector<std::string> weaponTags; // ownership keys, by button number
    std::vector<int> weaponOrgGameID;    // kit weapon numbers, by button number
    std::vector<eng::ObjectHandle> weaponsLock;
    eng::Handle<weaponselector> wSelector; // found on creation
    eng::ObjectHandle weaponList;          // the kit's weapon list

    void Awake() override;
    void OnEnable() override;

    void SetWeaponStat();
    void OnWeaponClick(int weaponID);

    ENG_COMPONENT(InGameInventoryHandlerScript, eng::Component,
                  ENG_FIELDS(weaponTags, weaponOrgGameID, weaponsLock, wSelector, weaponList),
                  ENG_OPS(SetWeaponStat, OnWeaponClick))
};

} // namespace game
