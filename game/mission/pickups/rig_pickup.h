#pragma once
// The base of the own rig's small pickups (ammunition, weapons, grenades): before the first
// frame `player` defaults to the object named "playerController" (else the object carrying the
// scene's weapon carousel) and `inventory` to that object's carousel. When a collider tagged
// "Player" enters, the pickup gives what it holds, plays the carousel's confirm sound and
// removes itself; it gives once.

#include "engine/core/reflect.h"

namespace game {

class weaponselector;

class RigPickup : public eng::Component {
public:
    eng::Handle<weaponselector> inventory;
    eng::ObjectHandle player;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    bool used() const { return used_; }

    ENG_ABSTRACT_COMPONENT(RigPickup, eng::Component, ENG_FIELDS(inventory, player))

protected:
    virtual void give(weaponselector& carousel) = 0;

private:
    bool used_ = false;
};

} // namespace game
