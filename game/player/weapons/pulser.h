#pragma once
// The pulser: an energy gun that fires slow orbs (projectile copies that burst where they hit).

#include "game/player/weapons/slugger.h"

namespace game {

class pulser : public slugger {
public:
    ENG_COMPONENT(pulser, slugger)
};

} // namespace game
