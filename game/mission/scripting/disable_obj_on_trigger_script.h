#pragma once
// A volume that goes away when the player first walks in.

#include "engine/core/reflect.h"

namespace game {

class DisableObjOnTriggerScript : public eng::Component {
public:
    bool isOnce = false;

    void OnTriggerEnter(eng::Collider& other) override;

    ENG_COMPONENT(DisableObjOnTriggerScript, eng::Component, ENG_FIELDS(isOnce))
};

} // namespace game
