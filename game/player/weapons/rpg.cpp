/*
 * Shows the rocket model while ammo remains and no reload is running.
 */
#include "game/player/weapons/rpg.h"

namespace game {

void RPG::extraUpdate() {
    if (eng::SceneObject* r = rocketModel.get()) {
        const bool loaded = currentammo > 0 && !isreloading;
        if (r->activeSelf() != loaded) r->setActive(loaded);
    }
}

} // namespace game
