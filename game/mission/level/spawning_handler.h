#pragma once
// On a level layout holder: switches off the first object of the selected level's content when
// it comes on (levels that hand their enemies over to the wave spawner).

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class SpawningHandler : public eng::Component {
public:
    int startingNumber = 2;
    int totalEnemySpawned = 0;
    std::vector<eng::ObjectHandle> spawningPoints;

    void OnEnable() override;

    ENG_COMPONENT(SpawningHandler, eng::Component,
                  ENG_FIELDS(startingNumber, totalEnemySpawned, spawningPoints))
};

} // namespace game
