#pragma once
// The crossbow: Fire1 looses a bolt (a projectile copy from the muzzle); each bolt is the one
// round of its clip, so every shot is followed by a reload.

#include "game/player/weapons/slugger.h"

namespace game {

class crossbow : public slugger {
public:
    ENG_COMPONENT(crossbow, slugger)
};

} // namespace game
