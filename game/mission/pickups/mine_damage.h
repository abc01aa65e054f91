#pragma once
// A land mine: the own rig's body (a collider tagged "Player" whose object carries
// playercontroller) stepping into its trigger volume sets it off, once: the mine sound, the
// `explosion` template at the mine, `damage` to the player, the level manager's mine-hit flash,
// and the mine is gone. Anything else entering does nothing.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class MineDamage : public eng::Component {
public:
    float damage = 100.f;
    eng::TemplateRef explosion;

    void OnTriggerEnter(eng::Collider& other) override;

    bool exploded() const { return exploded_; }

    ENG_COMPONENT(MineDamage, eng::Component, ENG_FIELDS(damage, explosion))

private:
    bool exploded_ = false;
};

} // namespace game
