/*
 * Derives guarding from the aim input and blocks firing meanwhile.
 */
#include "game/player/weapons/shield.h"

namespace game {

void shield::doguard() {
    guarding = aimHeld() && canaim && !retract;
    if (guarding) canfire = false;
}

} // namespace game
