#pragma once
// The slugger: fires a heavy slug, a projectile copy from the muzzle (not through the firer)
// with the weapon's damage at projectileSpeed. The other launchers (pulser, RPG, crossbow)
// fire the same way.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class slugger : public genericShooter {
public:
    ENG_COMPONENT(slugger, genericShooter)

protected:
    void shoot() override;
};

} // namespace game
