#pragma once
// A volume that shows a message the first time the player walks in and switches objects.

#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace game {

class TriggerPopUpOnTriggerScript : public eng::Component {
public:
    bool isOnce = false;
    std::string message;
    std::vector<eng::ObjectHandle> objToEnable, objToDisable;

    void OnTriggerEnter(eng::Collider& other) override;

    ENG_COMPONENT(TriggerPopUpOnTriggerScript, eng::Component,
                  ENG_FIELDS(isOnce, message, objToEnable, objToDisable))
};

} // namespace game
