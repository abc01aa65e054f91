#pragma once
// A minigun: hitscan fire once its barrels spin at full speed. Holding Fire1 spins them up
// over spinUpTime seconds, letting go spins them down; the barrels object turns about its
// local z axis.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class minigun : public genericShooter {
public:
    eng::ObjectHandle barrels;
    float maxBarrelSpeed = 1440.f; // degrees per second
    float spinUpTime = 0.6f;       // seconds from rest to full speed
    float barrelSpeed = 0.f;       // now

    // Sets the barrels' speed at once (degrees per second).
    void SetBarrelsRotateSpeed(float degreesPerSecond) { barrelSpeed = degreesPerSecond; }
    bool spunUp() const { return barrelSpeed >= maxBarrelSpeed * 0.95f; }

    void fire() override;

    ENG_COMPONENT(minigun, genericShooter, ENG_FIELDS(barrels, maxBarrelSpeed, spinUpTime, barrelSpeed),
                  ENG_OPS(SetBarrelsRotateSpeed))

protected:
    void extraUpdate() override;
    void stopEffects() override { barrelSpeed = 0.f; }
};

} // namespace game
