#pragma once
// TriggerWeapon: a weapon of the own rig lying about. Makes slot `weaponNumber` available in
// the carousel.

#include "game/mission/pickups/rig_pickup.h"

namespace game {

class TriggerWeapon : public RigPickup {
public:
    int weaponNumber = 0;

    ENG_COMPONENT(TriggerWeapon, RigPickup, ENG_FIELDS(weaponNumber))

protected:
    void give(weaponselector& carousel) override;
};

} // namespace game
