#pragma once
// A molotov: Fire1 plays the throw; when the throw clip ends the bottle is thrown
// (throwprojectile): a projectile copy from the muzzle that falls and, where it breaks, leaves
// a burning patch (its explosion template) dealing the weapon's damage per second.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class molotov : public genericShooter {
public:
    void fire() override;
    void throwprojectile();

    ENG_COMPONENT(molotov, genericShooter, ENG_OPS(throwprojectile))

protected:
    void extraUpdate() override;
    void stopEffects() override { throwing_ = false; }
    weaponclips::Kind fireClipKind() const override { return weaponclips::Kind::Throw; }

private:
    bool throwing_ = false;
};

} // namespace game
