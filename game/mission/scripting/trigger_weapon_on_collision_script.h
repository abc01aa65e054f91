#pragma once
// A volume that hands the player the remote detonator (slot 31) the first time the player walks
// in, through the player's controller wrapper (PCW; the scene's first one when not set), and
// switches objects. The wrapper is reached by its type name, so a scene without one skips it.

#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace game {

class TriggerWeaponOnCollisionScript : public eng::Component {
public:
    static constexpr int kDetonatorSlot = 31;

    bool isOnce = false;
    eng::ObjectHandle PCW; // the object of the player's PlayerControllerWrapperScript
    std::string message;   // not read
    eng::ObjectHandle effect;
    std::vector<eng::ObjectHandle> objToEnable, objToDisable;

    void OnTriggerEnter(eng::Collider& other) override;

    ENG_COMPONENT(TriggerWeaponOnCollisionScript, eng::Component,
                  ENG_FIELDS(isOnce, PCW, message, effect, objToEnable, objToDisable))
};

} // namespace game
