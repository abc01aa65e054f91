#pragma once
// Deactivates its object once it has been active for more than `Timetodeactive` seconds of game
// time; `t` counts those seconds and starts again from 0 at each activation.

#include "engine/core/reflect.h"

namespace game {

class DeactiveOnEnable : public eng::Component {
public:
    float Timetodeactive = 1.f;
    float t = 0.f;

    void OnEnable() override;
    void Update() override;

    ENG_COMPONENT(DeactiveOnEnable, eng::Component, ENG_FIELDS(Timetodeactive, t))
};

} // namespace game
