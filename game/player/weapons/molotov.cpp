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
    launchProjectile();
    playShotSound();
    spendRound();
}

void molotov::extraUpdate() {
    if (throwing_ && !animationPlaying()) throwprojectile();
}

} // namespace game
