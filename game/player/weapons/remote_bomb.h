#pragma once
// A remote bomb, placed by the detonator weapon: it waits where it was put until Detonate,
// which spawns its explosion there (with the bomb's damage) and takes the bomb away.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

namespace game {

class RemoteBomb : public eng::Component {
public:
    eng::TemplateRef explosion;
    float damage = 500.f;

    void Detonate();

    ENG_COMPONENT(RemoteBomb, eng::Component, ENG_FIELDS(explosion, damage), ENG_OPS(Detonate))
};

} // namespace game
