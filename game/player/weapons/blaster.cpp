/*
 * The trigger shows the flash and sets a due time; the ray leaves in a later frame, when
 * extraUpdate finds that time passed.
 */
#include "game/player/weapons/blaster.h"

#include "engine/core/world.h"
#include "game/player/weapons/raycastfire.h"

namespace game {

void blaster::shoot() {
    flashthemuzzle();
    pendingAt_ = eng::clock().time() + chargeTime;
}

void blaster::setfire() {
    // Cleared first, so one trigger pull gives one ray.
    pendingAt_ = -1.0;
    if (raycastfire* f = firer()) {
        f->currentmuzzle = muzzle;
        f->fire();
    }
}

void blaster::extraUpdate() {
    if (pendingAt_ >= 0.0 && eng::clock().time() >= pendingAt_) setfire();
}

} // namespace game
