#pragma once
// Scene data of a pair of doors; it has no behaviour of its own.

#include "engine/core/reflect.h"

namespace game {

class DoubleDoors : public eng::Component {
public:
    eng::ObjectHandle leftDoor, rightDoor;
    float openAngle = 90.f; // degrees

    ENG_COMPONENT(DoubleDoors, eng::Component, ENG_FIELDS(leftDoor, rightDoor, openAngle))
};

} // namespace game
