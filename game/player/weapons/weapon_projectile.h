#pragma once
// A launched projectile (rocket, slug, energy orb, arrow, bolt): flies from where it appears
// along its forward axis after "Launch" (speed in metres per second), falling with `gravity`,
// and sweeps a ray over each frame's path. On the first thing it meets (the player's own body,
// tagged "Player", excepted) it either spawns its explosion there, or sends "Damage" upwards
// with `damage`, pushes a physics body and places its impact effect; then it goes back to its
// pool. Unspent, it goes back after `lifetime` seconds.

#include "engine/core/reflect.h"
#include "engine/core/tags_layers.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class WeaponProjectile : public eng::Component {
public:
    float damage = 100.f;
    float gravity = 0.f; // metres per second squared, downwards
    float force = 800.f;
    float lifetime = 6.f;
    eng::LayerMask mask = ~(1u << 2); // everything but "Ignore Raycast"
    eng::TemplateRef explosion;       // when set, the hit explodes and the explosion deals the damage
    eng::TemplateRef impact;          // placed where a non-exploding projectile hits
    bool alignToFlight = true;        // turns to face where it flies (arrows dropping)

    void Launch(float speed);
    // Explodes (or strikes) where it is now.
    void Detonate();

    void OnEnable() override;
    void Update() override;

    glm::vec3 velocity() const { return velocity_; }

    ENG_COMPONENT(WeaponProjectile, eng::Component,
                  ENG_FIELDS(damage, gravity, force, lifetime, mask, explosion, impact, alignToFlight),
                  ENG_OPS(Launch, Detonate))

private:
    void hitSomething(const eng::RaycastHit& hit);
    void finish();

    glm::vec3 velocity_{0.f};
    double dueAt_ = 0.0;
    std::vector<eng::RaycastHit> hits_;
};

} // namespace game
