#pragma once
// SubtreeLayer: puts every object below this one (inactive ones included) on this object's
// layer when it is created, so whatever a template brings into the rig's first-person holder
// (weapon models, the throwing and melee arms) draws with the weapon camera only.

#include "engine/core/reflect.h"

namespace game {

class SubtreeLayer : public eng::Component {
public:
    void Awake() override;

    ENG_COMPONENT(SubtreeLayer, eng::Component)
};

} // namespace game
