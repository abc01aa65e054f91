/*
 * Marks a carousel slot as owned without drawing it.
 */
#include "game/mission/pickups/trigger_weapon.h"

#include "game/player/weapons/weaponselector.h"

namespace game {

void TriggerWeapon::give(weaponselector& carousel) {
    // A number outside the carousel's slots changes nothing here, though RigPickup still uses the
    // pickup up.
    if (weaponNumber >= 0 && static_cast<size_t>(weaponNumber) < carousel.HaveWeapons.size())
        carousel.HaveWeapons[static_cast<size_t>(weaponNumber)] = true;
}

} // namespace game
