#pragma once
// A riot shield with a sidearm: one ray per shot through firebullet(); while "Aim" is held the
// shield is raised (doguard: the aim pose is the guard pose) and the sidearm does not fire.
// The shield object's colliders stop what hits them.

#include "game/player/weapons/revolver.h"

namespace game {

class shield : public revolver {
public:
    eng::ObjectHandle shieldObject;
    bool guarding = false;

    // Raises or lowers the shield from the aim input.
    void doguard();

    ENG_COMPONENT(shield, revolver, ENG_FIELDS(shieldObject, guarding), ENG_OPS(doguard))

protected:
    void extraUpdate() override { doguard(); }
    void stopEffects() override { guarding = false; }
};

} // namespace game
