#pragma once
// A continuous motion: moves by `velocity` (units per second, in the parent's space), turns by
// `angularVelocity` (degrees per second about its own axes) and breathes: its scale swings by
// `pulse` (a fraction of its starting scale) `pulseRate` times a second. It runs on real time,
// so the countdown's rings keep moving however slow the game runs. Interface images do not
// rotate when drawn; they use the pulse.

#include "engine/core/reflect.h"

#include <glm/glm.hpp>

namespace game {

class MoveAndRotate : public eng::Component {
public:
    glm::vec3 velocity{0.f};
    glm::vec3 angularVelocity{0.f};
    float pulse = 0.f;
    float pulseRate = 1.f;

    void Awake() override;
    void Update() override;

    ENG_COMPONENT(MoveAndRotate, eng::Component, ENG_FIELDS(velocity, angularVelocity, pulse, pulseRate))

private:
    glm::vec3 baseScale_{1.f};
    double phase_ = 0.0;
};

} // namespace game
