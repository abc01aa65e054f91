#pragma once
// A Solo level built in code: the cross-scene state, a floor with its navigation mesh, the
// player, the level manager and a Solo holder with the level layout manager, `levelCount`
// level objects, the wave spawner and spawn points placed by the test. Enemies are the AI
// kit's templates. The end-of-level sequence is a stand-in that counts its calls.

#include "engine/core/reflect.h"
#include "engine/testing/scenario.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/level/level_placemenet_manager.h"
#include "game/mission/level/spawner.h"
#include "game/shell/mm_stats_holder.h"

#include <glm/vec3.hpp>

#include <vector>

// The results part's end-of-level sequence, reached by its type name.
class PLayerEndDanceHandlerScript : public eng::Component {
public:
    int calls = 0;
    void ReposPlayer() { ++calls; }
    ENG_COMPONENT(PLayerEndDanceHandlerScript, eng::Component, ENG_FIELDS(calls), ENG_OPS(ReposPlayer))
};

namespace leveltest {

struct LevelSetup {
    int mode = 0;
    int level = 0;
    int levelCount = 10;
    bool withDance = true;
    float searchRadius = 40.f;
};

class SoloLevel {
public:
    explicit SoloLevel(LevelSetup setup = {});

    // A spawn point tagged "SpawnPoints" at (x, 0, z).
    eng::SceneObject& spawnPoint(float x, float z);
    // Activates the level manager, which brings up the holder and the level.
    void start();
    // Counts a kill the way the kill credit does, then raises the enemy death notification.
    void kill();
    int livingEnemies();
    int enemiesSpawned() const;

    eng::test::Scenario s;
    game::MMStatsHolder& msh;
    eng::SceneObject& player;
    eng::SceneObject& holder;
    eng::SceneObject& managerObject;
    eng::SceneObject& spawnerObject;
    eng::SceneObject& points;
    game::LevelPlacemenetManager& layout;
    game::GameManagerScript& gm;
    game::Spawner& spawner;
    PLayerEndDanceHandlerScript* dance = nullptr;
    std::vector<eng::SceneObject*> levels;
};

extern const char* const kEnemyTemplates[5];

} // namespace leveltest
