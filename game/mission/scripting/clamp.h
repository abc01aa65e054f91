#pragma once
// Scene data: a range for some value of its object; it has no behaviour of its own.

#include "engine/core/reflect.h"

namespace game {

class clamp : public eng::Component {
public:
    float min = 0.f;
    float max = 1.f;

    ENG_COMPONENT(clamp, eng::Component, ENG_FIELDS(min, max))
};

} // namespace game
