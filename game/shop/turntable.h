#pragma once
// Turns its object slowly about its up axis: the shop's weapon stand.

#include "engine/core/reflect.h"

namespace game {

class Turntable : public eng::Component {
public:
    float degreesPerSecond = 20.f; // game time

    void Update() override;

    ENG_COMPONENT(Turntable, eng::Component, ENG_FIELDS(degreesPerSecond))
};

} // namespace game
