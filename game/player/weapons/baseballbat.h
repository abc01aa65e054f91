#pragma once
// A baseball bat: a melee weapon swung like the knife, always from the same side.

#include "game/player/weapons/knife.h"

namespace game {

class baseballbat : public knife {
public:
    baseballbat() { alternate = false; }
    ENG_COMPONENT(baseballbat, knife)
};

} // namespace game
