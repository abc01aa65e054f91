#pragma once
// A sniper rifle: scoped (isCarbine), fired like the shotgun through firebullet() from setfire,
// usually one pellet and no delay. Drawing it does not reload it.

#include "game/player/weapons/shotgun.h"

namespace game {

class sniper : public shotgun {
public:
    sniper() { firedelay = 0.f; }
    ENG_COMPONENT(sniper, shotgun)
};

} // namespace game
