#pragma once
// Aim assist settings kept with the crosshair; the hitscan firer carries the same settings and
// is the one that uses them.

#include "engine/core/reflect.h"

namespace game {

class CrossHairHandler : public eng::Component {
public:
    bool AssistedTargeting = true;
    float AssistedTargetingSpeed = 20.f;
    float AssistedTargetingRadius = 1.f;
    float AssistedTargetingTrackingRadius = 2.f;

    ENG_COMPONENT(CrossHairHandler, eng::Component,
                  ENG_FIELDS(AssistedTargeting, AssistedTargetingSpeed, AssistedTargetingRadius,
                             AssistedTargetingTrackingRadius))
};

} // namespace game
