#pragma once
// A heavy tactical flashlight: swung like the knife, and its beam (a Light, default the child
// "Beam") shines while it is drawn.

#include "game/player/weapons/knife.h"

namespace game {

class flashlight : public knife {
public:
    eng::ObjectHandle beam;

    flashlight() { alternate = false; }
    void Awake() override;

    ENG_COMPONENT(flashlight, knife, ENG_FIELDS(beam))

protected:
    void onDrawn() override;
    void stopEffects() override;

private:
    void setBeam(bool on);
};

} // namespace game
