#pragma once
// The remote detonator (slot 31, handed out by level scripts): the first Fire1 places a remote
// bomb (placebomb) on the ground in front of the player, the next sets it off (setbomb) with
// the weapon's damage, and then the weapon held before is given back (through the player's
// PlayerControllerWrapperScript when it has one, else through the carousel).

#include "game/player/weapons/generic_shooter.h"

namespace game {

class remoter : public genericShooter {
public:
    float placeDistance = 1.5f; // metres in front of the player
    eng::ObjectHandle placedBomb;

    void fire() override;
    void placebomb();
    void setbomb();

    ENG_COMPONENT(remoter, genericShooter, ENG_FIELDS(placeDistance, placedBomb), ENG_OPS(placebomb, setbomb))

protected:
    bool usesAmmo() const override { return false; }

private:
    void giveBackLastWeapon();
};

} // namespace game
