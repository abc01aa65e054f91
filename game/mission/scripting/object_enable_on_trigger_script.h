#pragma once
// A volume that switches objects when the player first walks in: each becomes active = toSet.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class ObjectEnableOnTriggerScript : public eng::Component {
public:
    std::vector<eng::ObjectHandle> objectToEnable;
    bool isOnce = false;
    bool toSet = true;

    void OnTriggerEnter(eng::Collider& other) override;

    ENG_COMPONENT(ObjectEnableOnTriggerScript, eng::Component, ENG_FIELDS(objectToEnable, isOnce, toSet))
};

} // namespace game
