#pragma once
// The farm bird of a level: the rooster in levels below 15, the duck from level 15 on.

#include "engine/core/reflect.h"

namespace game {

class AnimalsScript : public eng::Component {
public:
    eng::ObjectHandle rooster, duck;

    void Start() override;

    ENG_COMPONENT(AnimalsScript, eng::Component, ENG_FIELDS(rooster, duck))
};

} // namespace game
