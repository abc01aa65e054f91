/*
 * Flashes the muzzle and launches a projectile instead of a ray.
 */
#include "game/player/weapons/slugger.h"

namespace game {

void slugger::shoot() {
    flashthemuzzle();
    launchProjectile();
}

} // namespace game
