#pragma once
// VirtualButtonTap: presses a named input for one frame from a UI binding, so a HUD button can
// both run its own click and drive what reads the input (the grenade button also throws:
// the weapon in hand throws when "ThrowGrenade" is released).

#include "engine/core/reflect.h"

#include <string>

namespace game {

class VirtualButtonTap : public eng::Component {
public:
    std::string buttonName = "ThrowGrenade";

    // Down now (seen next frame), up one frame later.
    void Tap();
    void OnDisable() override;

    ENG_COMPONENT(VirtualButtonTap, eng::Component, ENG_FIELDS(buttonName), ENG_OPS(Tap))

private:
    eng::Sequence release();
    void letGo();
    bool down_ = false;
};

} // namespace game
