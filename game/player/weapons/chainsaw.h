#pragma once
// A chainsaw: while Fire1 is held the blade (a DamageVolume, default the child "Blade") cuts
// whatever it touches for the weapon's damage per second; the engine idles on the fire source
// otherwise. It carries no rounds.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class chainsaw : public genericShooter {
public:
    eng::ObjectHandle blade;
    Clip idleSound; // default: readySound

    void Awake() override;
    void fire() override;
    bool cutting() const { return cutting_; }

    ENG_COMPONENT(chainsaw, genericShooter, ENG_FIELDS(blade, idleSound))

protected:
    bool usesAmmo() const override { return false; }
    void onActivated() override { isreloading = false; }
    void extraUpdate() override;
    void stopEffects() override;

private:
    void setCutting(bool on);
    double cutUntil_ = -1.0;
    bool cutting_ = false;
};

} // namespace game
