#pragma once
// A revolver: one ray per shot straight through the firer's firebullet().

#include "game/player/weapons/generic_shooter.h"

namespace game {

class revolver : public genericShooter {
public:
    ENG_COMPONENT(revolver, genericShooter)

protected:
    void shoot() override;
};

} // namespace game
