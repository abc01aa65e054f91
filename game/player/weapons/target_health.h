#pragma once
// The health of a practice target (content/templates/DummyTarget.json): its hit volumes (child
// colliders tagged "HitBox" and "Headshot" on the enemy layer) pass shots up to it as the
// message "Damage". At 0 it dies once: the target folds over, its hit volumes switch off, its
// death is counted and announced, and respawnDelay seconds of game time later it stands up
// again at full health. `hitBy` keeps the id of the last shooter, as a fighter's health does.

#include "engine/core/reflect.h"
#include "engine/core/signal.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

class TargetHealth : public eng::Component {
public:
    // Raised at each death of any target (the level manager or a test may count them).
    static inline eng::Signal<TargetHealth&> TargetKilled;

    float maxHealth = 100.f;
    float health = 100.f;
    float respawnDelay = 3.f;
    int hitBy = -1;
    int deaths = 0;
    bool dead = false;
    eng::ObjectHandle pivot; // what folds over (default: the object itself)
    float foldAngle = 85.f;  // degrees about the pivot's right axis

    void Awake() override;
    void Damage(float amount);
    // Back on its feet at full health now.
    void Respawn();

    ENG_COMPONENT(TargetHealth, eng::Component,
                  ENG_FIELDS(maxHealth, health, respawnDelay, hitBy, deaths, dead, pivot, foldAngle),
                  ENG_OPS(Damage, Respawn))

private:
    void setHitVolumesEnabled(bool on);
    void standUp();
    eng::Sequence fallAndRise();

    glm::quat rest_{1.f, 0.f, 0.f, 0.f};
};

} // namespace game
