#pragma once
// Hides its object `duration` seconds of game time after each activation.

#include "engine/core/reflect.h"

namespace game {

class AutoDisable : public eng::Component {
public:
    float duration = 2.f;

    void OnEnable() override;
    void DisAbleThis();

    ENG_COMPONENT(AutoDisable, eng::Component, ENG_FIELDS(duration), ENG_OPS(DisAbleThis))
};

} // namespace game
