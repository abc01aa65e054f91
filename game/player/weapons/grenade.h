#pragma once
// A thrown grenade: waitTime seconds of game time after it appears it spawns its explosion at
// its own pose and goes away. Shots ("Damage") only wear down its hitpoints.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class grenade : public eng::Component {
public:
    eng::TemplateRef explosion;
    float waitTime = 3.f;
    float hitpoints = 100.f;

    void OnEnable() override;
    void Update() override;
    void Damage(float amount) { hitpoints -= amount; }

    ENG_COMPONENT(grenade, eng::Component, ENG_FIELDS(explosion, waitTime, hitpoints), ENG_OPS(Damage))

private:
    double explodeAt_ = 0.0;
};

} // namespace game
