#pragma once
// A bullet tracer: a short bright streak (the object's LineRenderer, drawn in its local space
// along -Z from the origin) that flies along the object's +Z at `speed` and goes back to its
// pool after `lifetime` seconds of game time.

#include "engine/core/reflect.h"

namespace kit {

class TracerStreak : public eng::Component {
public:
    float speed = 300.f;   // metres per second
    float lifetime = 0.1f; // seconds

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    ENG_COMPONENT(TracerStreak, eng::Component, ENG_FIELDS(speed, lifetime))

private:
    double dueAt_ = 0.0;
};

} // namespace kit
