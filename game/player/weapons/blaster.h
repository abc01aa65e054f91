#pragma once
// An energy blaster: hitscan through the firer's fire(), from a short delayed sequence (the
// charge) after the trigger.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class blaster : public genericShooter {
public:
    float chargeTime = 0.08f; // seconds from the trigger to the shot

    void setfire();

    ENG_COMPONENT(blaster, genericShooter, ENG_FIELDS(chargeTime), ENG_OPS(setfire))

protected:
    void shoot() override;
    void extraUpdate() override;
    void stopEffects() override { pendingAt_ = -1.0; }

    double pendingAt_ = -1.0;
};

} // namespace game
