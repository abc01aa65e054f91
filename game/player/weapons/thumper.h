#pragma once
// The Thumper: a heavy hitscan gun loaded shell by shell. Its reload runs two sequences: one
// slides in a shell per reloadTime seconds (keeping those already in the tube) until the tube
// is full or no spare shells remain, then a short one closes the action.

#include "game/player/weapons/generic_shooter.h"

namespace game {

class Thumper : public genericShooter {
public:
    float closeTime = 0.4f; // seconds of closing the action after the last shell

    eng::Sequence setshellreload(float perShell);
    eng::Sequence finishreload();

    ENG_COMPONENT(Thumper, genericShooter, ENG_FIELDS(closeTime), ENG_OPS(setshellreload, finishreload))

protected:
    eng::Sequence reloadSequence(float waitTime) override { return setshellreload(waitTime); }
};

} // namespace game
