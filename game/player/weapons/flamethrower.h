#pragma once
// A flamethrower: while Fire1 is held and there is fuel, the flame object (a DamageVolume with
// a particle effect) burns in front of the nozzle and fuel goes at fireRate units a second;
// the fire sound loops on the fire source while it burns. Not through the firer.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class flamethrower : public genericShooter {
public:
    eng::ObjectHandle flame; // default: the child "Flame"

    void Awake() override;
    void fire() override;
    bool burning() const;

    ENG_COMPONENT(flamethrower, genericShooter, ENG_FIELDS(flame))

protected:
    void extraUpdate() override;
    void stopEffects() override;

private:
    void setBurning(bool on);
    double burnUntil_ = -1.0;
    float fuelSpent_ = 0.f;
    bool burning_ = false;
};

} // namespace game
