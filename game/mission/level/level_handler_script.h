#pragma once
// One level of an environment, on the level object: where the player starts, what is switched on
// and off at the start, and what comes up once the level's enemies are all dead (the next goal
// of a level that is not won by kills). When the objects switched at the start carry navigation
// geometry, the navigation mesh is rebuilt so the enemies walk round them.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class LevelHandlerScript : public eng::Component {
public:
    using Objects = std::vector<eng::ObjectHandle>;

    bool isControllerDisable = false; // switch the first-person controller off before the start
    eng::ObjectHandle fpsPlayerPos;   // the player's start pose
    bool isEnableOnClear = false;     // set: objToEnableOnAllKills stays off
    Objects objToEnableOnAllKills;
    Objects objDisableOnStart, objEnableOnStart;
    bool isOnce = false;    // the all-kills activation has run
    Objects bombTransforms; // bomb positions of this level
    float enemiesDelay = 4.f;
    int totalNumberOfEnemiesForThisLevel = 0, maxCurrentEnemies = 0, CurrentEnemiesCounter = 0;
    Objects spawnpointsForThisLevel, SpawnEnemies;

    void Start() override;
    void Update() override;

    void EnableMiniMap();
    void EnablingEnablingEnemy() {}

    // clang-format off
    ENG_COMPONENT(LevelHandlerScript, eng::Component,
        ENG_FIELDS(isControllerDisable, fpsPlayerPos, isEnableOnClear, objToEnableOnAllKills, objDisableOnStart,
                   objEnableOnStart, isOnce, bombTransforms, enemiesDelay, totalNumberOfEnemiesForThisLevel,
                   maxCurrentEnemies, CurrentEnemiesCounter, spawnpointsForThisLevel, SpawnEnemies),
        ENG_OPS(EnableMiniMap, EnablingEnablingEnemy))
    // clang-format on
};

} // namespace game
