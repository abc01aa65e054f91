#pragma once
// On a player body: touching a collider tagged "DeathZone" (falling off the map, into a pit)
// kills it with an overwhelming hit. The body is the shooter kit's player body on this object
// (a component with "hitPoints" and the operation "ApplyDamage"), else the own rig's
// playercontroller, which then dies as its mode says.

#include "engine/core/reflect.h"

namespace game {

class DestroyPlayerOnZone : public eng::Component {
public:
    static constexpr float kLethalDamage = 1e16f;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& c) override;

    ENG_COMPONENT(DestroyPlayerOnZone, eng::Component)

private:
    void touched(const eng::SceneObject& other);
};

} // namespace game
