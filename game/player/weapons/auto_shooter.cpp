/*
 * Launches the under-barrel projectile and pays for it from the inventory's grenades.
 */
#include "game/player/weapons/auto_shooter.h"

#include "game/player/weapons/weaponselector.h"

namespace game {

void AutoShooter::throwProjectile() {
    weaponselector* inv = inventory.get();
    if (!inv || inv->grenade < 1 || projectile.empty()) return;
    if (!launchProjectile()) return;
    // Taken only once a projectile exists, so a failed spawn costs no grenade.
    inv->grenade -= 1;
    playShotSound();
}

} // namespace game
