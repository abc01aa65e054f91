#pragma once
// Put on a target or an enemy: each time the object takes the "Damage" message (a hit of the
// player's firer, sent upwards from the hit volume) the level manager shows a floating damage
// number over it, in the critical style when the hit was a headshot. A body whose health
// component says it is dead ("dead" field) shows nothing more.

#include "engine/core/reflect.h"

namespace game {

class FloatingDamageNumbers : public eng::Component {
public:
    void Damage(float amount);

    ENG_COMPONENT(FloatingDamageNumbers, eng::Component, ENG_OPS(Damage))
};

} // namespace game
