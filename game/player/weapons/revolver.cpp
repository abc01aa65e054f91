/*
 * Flashes the muzzle, then fires one pellet whose shot line starts there.
 */
#include "game/player/weapons/revolver.h"

#include "game/player/weapons/raycastfire.h"

namespace game {

void revolver::shoot() {
    flashthemuzzle();
    if (raycastfire* f = firer()) {
        f->currentmuzzle = muzzle;
        f->firebullet();
    }
}

} // namespace game
