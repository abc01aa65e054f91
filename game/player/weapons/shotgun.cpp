/*
 * Delays the pellets behind the muzzle flash with a timer that extraUpdate polls.
 */
#include "game/player/weapons/shotgun.h"

#include "engine/core/world.h"
#include "game/player/weapons/raycastfire.h"

namespace game {

void shotgun::shoot() {
    flashthemuzzle();
    pendingAt_ = eng::clock().time() + firedelay;
    if (firedelay <= 0.f) setfire();
}

void shotgun::setfire() {
    // Cleared first, so one trigger fires once; -1 means that nothing is pending.
    pendingAt_ = -1.0;
    raycastfire* f = firer();
    if (!f) return;
    f->currentmuzzle = muzzle;
    for (int i = 0; i < projectilecount; ++i)
        f->firebullet();
}

void shotgun::extraUpdate() {
    if (pendingAt_ >= 0.0 && eng::clock().time() >= pendingAt_) setfire();
}

} // namespace game
