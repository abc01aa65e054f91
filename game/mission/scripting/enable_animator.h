#pragma once
// Holds its object's animation state machine back until the first frame: it enables it once then
// (id 0 becomes 1) and disables it whenever the component goes off.

#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

namespace game {

class EnableAnimator : public eng::Component {
public:
    eng::Handle<eng::Animator> animator;
    int id = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    ENG_COMPONENT(EnableAnimator, eng::Component, ENG_FIELDS(animator, id))
};

} // namespace game
