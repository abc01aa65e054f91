#pragma once
// grenadepickup: a grenade lying about; one more grenade for the own rig's throwing arm.

#include "game/mission/pickups/rig_pickup.h"

namespace game {

class grenadepickup : public RigPickup {
public:
    ENG_COMPONENT(grenadepickup, RigPickup)

protected:
    void give(weaponselector& carousel) override;
};

} // namespace game
