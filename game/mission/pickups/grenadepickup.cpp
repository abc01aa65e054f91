/*
 * Adds one to the carousel's grenade count, with no upper limit here.
 */
#include "game/mission/pickups/grenadepickup.h"

#include "game/player/weapons/weaponselector.h"

namespace game {

void grenadepickup::give(weaponselector& carousel) {
    ++carousel.grenade;
}

} // namespace game
