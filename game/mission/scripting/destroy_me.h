#pragma once
// Removes its object `time_to_destroy` seconds (game time) after its first frame.

#include "engine/core/reflect.h"

namespace game {

class destroy_me : public eng::Component {
public:
    float time_to_destroy = 1.f;

    void Start() override;

    ENG_COMPONENT(destroy_me, eng::Component, ENG_FIELDS(time_to_destroy))
};

} // namespace game
