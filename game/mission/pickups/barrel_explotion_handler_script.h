#pragma once
// An explosive barrel. Every hitscan pellet that hits it (a collider tagged "Barrel") takes 20
// of its health, whatever the weapon; at 0 it explodes: the `explosion` template at the barrel,
// the solo explosion sound, and the barrel (with its `barrelFire` when `isBarrel`) gone 0.2 s
// later. With the default 50 health it goes off on the third hit. It explodes once: pellets
// arriving in the 0.2 s before it disappears only take health.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class BarrelExplotionHandlerScript : public eng::Component {
public:
    static constexpr float kDamagePerHit = 20.f;
    static constexpr float kRemoveDelay = 0.2f; // seconds

    float health = 50.f;
    eng::TemplateRef explosion;
    eng::ObjectHandle barrelFire;
    bool isBarrel = false; // the fire effect goes with the barrel

    void DoDamageExplodeBarrel();

    bool exploded() const { return exploded_; }

    ENG_COMPONENT(BarrelExplotionHandlerScript, eng::Component,
                  ENG_FIELDS(health, explosion, barrelFire, isBarrel), ENG_OPS(DoDamageExplodeBarrel))

private:
    bool exploded_ = false;
};

} // namespace game
