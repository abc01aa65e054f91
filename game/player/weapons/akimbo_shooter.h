#pragma once
// Two pistols fired in turn, each shot through the firer from its own muzzle with its own
// flash; the shot sound plays at a random pitch in [0.9, 1.0). Bashes go through the firer's
// melee strike.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class akimboShooter : public genericShooter {
public:
    eng::ObjectHandle muzzle2, muzzleflash2;
    bool leftNext = false; // which gun fires next

    void Awake() override;

    ENG_COMPONENT(akimboShooter, genericShooter, ENG_FIELDS(muzzle2, muzzleflash2, leftNext))

protected:
    void shoot() override;
    void playShotSound() override;
    void hideMuzzleFlash() override;
    void startMelee() override { startFirerStrike(); }
};

} // namespace game
