#pragma once
// A plain melee weapon (machete, axe): swung like the knife, always from the same side.

#include "game/player/weapons/knife.h"

namespace game {

class meleeWeapon : public knife {
public:
    meleeWeapon() { alternate = false; }
    ENG_COMPONENT(meleeWeapon, knife)
};

} // namespace game
