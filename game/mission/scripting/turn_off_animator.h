#pragma once
// Switches an animation state machine on and off from scene events.

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

namespace game {

class TurnOffAnimator : public eng::Component {
public:
    eng::Handle<eng::Animator> anim;

    void EnableAnimator();
    void DisableAnimator();

    ENG_COMPONENT(TurnOffAnimator, eng::Component, ENG_FIELDS(anim), ENG_OPS(EnableAnimator, DisableAnimator))
};

} // namespace game
