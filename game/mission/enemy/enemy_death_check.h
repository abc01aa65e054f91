#pragma once
// The battleground's death relay on a fighter, called by the end of its death animation: the
// fighter leaves the minimap and the battleground counts the kill and sends the next fighter.

#include "engine/core/reflect.h"

namespace game {

class EnemyDeathCheck : public eng::Component {
public:
    void CallToSpawnEnemy();

    ENG_COMPONENT(EnemyDeathCheck, eng::Component, ENG_OPS(CallToSpawnEnemy))
};

} // namespace game
