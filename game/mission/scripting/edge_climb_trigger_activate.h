#pragma once
// A volume that switches on another volume (an edge to climb) when anything enters it.

#include "engine/core/reflect.h"
#include "engine/physics/box_collider.h"

namespace game {

class EdgeClimbTriggerActivate : public eng::Component {
public:
    eng::Handle<eng::BoxCollider> triggerToActivate;

    void OnTriggerEnter(eng::Collider& other) override;

    ENG_COMPONENT(EdgeClimbTriggerActivate, eng::Component, ENG_FIELDS(triggerToActivate))
};

} // namespace game
