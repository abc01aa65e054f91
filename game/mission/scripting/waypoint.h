#pragma once
// A path marker: visible while a level is laid out, hidden in play.

#include "engine/core/reflect.h"

namespace game {

class Waypoint : public eng::Component {
public:
    void Start() override;

    ENG_COMPONENT(Waypoint, eng::Component)
};

} // namespace game
