#pragma once
// An automatic gun with an under-barrel launcher: hitscan shots, bashes through the firer's
// melee strike, and the grenade button launches `projectile` from the muzzle instead of
// throwing a hand grenade (it still takes one of the carousel's grenades).

#include "game/player/weapons/generic_shooter.h"

namespace game {

class AutoShooter : public genericShooter {
public:
    // Launches the under-barrel projectile now.
    void throwProjectile();

    ENG_COMPONENT(AutoShooter, genericShooter, ENG_OPS(throwProjectile))

protected:
    void startMelee() override { startFirerStrike(); }
    void startGrenade() override { throwProjectile(); }
};

} // namespace game
