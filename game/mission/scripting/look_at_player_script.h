#pragma once
// Scene data of a figure meant to face the player; it has no behaviour of its own.

#include "engine/core/reflect.h"

namespace game {

class LookAtPlayerScript : public eng::Component {
public:
    eng::ObjectHandle player;
    float turnSpeed = 0.f;

    ENG_COMPONENT(LookAtPlayerScript, eng::Component, ENG_FIELDS(player, turnSpeed))
};

} // namespace game
