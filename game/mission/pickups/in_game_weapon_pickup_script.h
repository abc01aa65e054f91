#pragma once
// The weapon a killed enemy drops: one object reused for every kill, moved to the body and shown
// by the level manager's pickup prompt. Each showing draws one of its models at random, never
// model 0 and never model 4 (4 is shown as 3). Touching it (a collider tagged "Player") equips
// the kit weapon `weaponOrgGameID[equipedWeaponID[weaponID]]`, hides the pickup, plays the
// pickup sound and marks that a gun was picked up (the rig's next draw then refills it).
//
// The weapon goes to the shooter kit's list (`weaponList`, else the one found through the main
// camera); a scene without one equips the same number on the own rig's carousel (`wSelector`,
// else the scene's), whose slots the kit's numbering follows.

#include "engine/core/reflect.h"
#include "game/mission/pickups/shooter_weapon_list.h"

#include <vector>

namespace game {

class weaponselector;

class InGameWeaponPickupScript : public eng::Component {
public:
    int weaponID = 1; // model shown
    std::vector<int> weaponOrgGameID;
    std::vector<int> equipedWeaponID;
    std::vector<eng::ObjectHandle> weaponModels;
    eng::ObjectHandle pickupObject; // hidden when taken
    eng::Handle<weaponselector> wSelector;
    eng::Handle<ShooterWeaponList> weaponList;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;

    // The kit weapon number the model shown stands for, or -1 when the tables do not reach it.
    int weaponToEquip() const;

    ENG_COMPONENT(InGameWeaponPickupScript, eng::Component,
                  ENG_FIELDS(weaponID, weaponOrgGameID, equipedWeaponID, weaponModels, pickupObject,
                             wSelector, weaponList))

private:
    int drawModel() const;
};

} // namespace game
