/*
 * Splits a throw in two: fire() starts the clip and sets throwing_, and extraUpdate() releases the
 * bottle and spends the round once no animation is playing.
 */
#include "game/player/weapons/molotov.h"

namespace game {

void molotov::fire() {
    if (currentammo <= 0) {
        if (ammo > 0) reload();
        return;
    }
    if (throwing_ || isreloading || animationPlaying()) return;
    throwing_ = true;
    playClip(fireAnim, fireAnimSpeed);
}

void molotov::throwprojectile() {
    throwing_ = false;
    launchProjectile(1.f, 1.f, 12.f); // lobbed
    playShotSound();
    spendRound();
}

void molotov::extraUpdate() {
    if (throwing_ && !animationPlaying()) throwprojectile();
}

} // namespace game
