#pragma once
// Timings of the shop's camera moves, read by the shop camera.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class CutSceneStats : public eng::Component {
public:
    float weaponEquipDelay = 0.f; // seconds
    std::vector<float> viewSwitchingDelay, transitionSpeed, rotSpeed;

    ENG_COMPONENT(CutSceneStats, eng::Component,
                  ENG_FIELDS(weaponEquipDelay, viewSwitchingDelay, transitionSpeed, rotSpeed))
};

} // namespace game
