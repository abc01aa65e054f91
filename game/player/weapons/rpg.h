#pragma once
// The RPG: fires a rocket copy from the muzzle; its loaded rocket (rocketModel) shows only while
// one is in the tube.

#include "game/player/weapons/slugger.h"

namespace game {

class RPG : public slugger {
public:
    eng::ObjectHandle rocketModel;
    ENG_COMPONENT(RPG, slugger, ENG_FIELDS(rocketModel))

protected:
    void extraUpdate() override;
};

} // namespace game
