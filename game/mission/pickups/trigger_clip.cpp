/*
 * Hands the box's rounds to the carousel; contact, sound and removal are RigPickup's work.
 */
#include "game/mission/pickups/trigger_clip.h"

#include "game/player/weapons/weaponselector.h"

namespace game {

void TriggerClip::give(weaponselector& carousel) {
    carousel.PickAmmo(weaponNumber, ammo);
}

} // namespace game
