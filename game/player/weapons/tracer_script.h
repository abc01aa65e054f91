#pragma once
// On the shot-line template: the line goes away `despawnTime` seconds of game time after it
// appears. Shot lines come from the object pool, so going away means going back to it (an
// object that is not pooled is destroyed).

#include "engine/core/reflect.h"

namespace game {

class TracerScript : public eng::Component {
public:
    float despawnTime = 0.05f;

    void OnEnable() override;
    void OnDisable() override;
    void Despawn();

    ENG_COMPONENT(TracerScript, eng::Component, ENG_FIELDS(despawnTime), ENG_OPS(Despawn))
};

} // namespace game
