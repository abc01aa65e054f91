#pragma once
// A belt-fed machine gun: hitscan like genericShooter, but drawing it does not reload it (the
// reload flag is only cleared on activation).

#include "game/player/weapons/generic_shooter.h"

namespace game {

class machinegun : public genericShooter {
public:
    ENG_COMPONENT(machinegun, genericShooter)

protected:
    void onActivated() override { isreloading = false; }
};

} // namespace game
