#pragma once
// TriggerClip: an ammunition box for one slot of the own rig. Adds `ammo` spare rounds to slot
// `weaponNumber`; the carousel passes the new count on when that weapon is in hand.

#include "game/mission/pickups/rig_pickup.h"

namespace game {

class TriggerClip : public RigPickup {
public:
    int weaponNumber = 0;
    int ammo = 30;

    ENG_COMPONENT(TriggerClip, RigPickup, ENG_FIELDS(weaponNumber, ammo))

protected:
    void give(weaponselector& carousel) override;
};

} // namespace game
