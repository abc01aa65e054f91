#pragma once
// Turns its object slowly about its up axis, as on a display stand. Each time the object is
// shown it starts again from startAngle, so a weapon is first seen from the side.

#include "engine/core/reflect.h"

namespace game {

class Turntable : public eng::Component {
public:
    float degreesPerSecond = 15.f; // game time
    float startAngle = 0.f;        // degrees about the up axis

    void OnEnable() override;
    void Update() override;

    ENG_COMPONENT(Turntable, eng::Component, ENG_FIELDS(degreesPerSecond, startAngle))
};

} // namespace game
