#pragma once
// The wave spawner of a Solo or bomb level. Five seconds after it comes on it sends the first
// enemies (2, or 3 from level id 5 on) from spawn points around the player, and on every enemy
// death one more, until the level manager's target has been spawned in all.
//
// Spawn points are colliders tagged "SpawnPoints" farther than IgnoreStartingRadius from the
// player. The search starts at `radius` and widens by 10 m at every point it finds until it has
// as many points as the level has enemies or the scene has no more. Each point serves one enemy;
// when all have served, a spawn reuses the point farthest from the player (logged once).
//
// In Solo an enemy patrols between two random spawn points and notices the player within 30 m;
// in other modes it notices him anywhere.

#include "engine/core/reflect.h"
#include "engine/core/signal.h"
#include "game/mission/level/level_handler_script.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace game {

class Spawner : public eng::Component {
public:
    int numberOfEnemiesToSpawnAtFirst = 0;
    int totalEnemies = 0; // the level manager's target
    int totalEnemiesSpawned = 0;
    std::vector<eng::ObjectHandle> spawnPoints;
    std::vector<bool> hasSpawned; // by spawn point: it has served an enemy
    eng::Handle<LevelHandlerScript> levelHandler;
    eng::ObjectHandle playerPos;
    float radius = 10.f;                          // current search radius, m
    float IgnoreStartingRadius = 15.f;            // points this close to the player or closer are ignored, m
    std::vector<eng::ObjectHandle> patrolPointss; // the last patrol route handed out

    static constexpr float kSoloNoticeDistance = 30.f;
    static constexpr float kOtherNoticeDistance = 10000.f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Spawning();
    void Respawning();
    // The copy made, or null when there is no spawn point or enemy template.
    eng::SceneObject* SpawnSingleEnemy();
    void GetSpawnPoints(glm::vec3 center, float searchRadius);
    bool CheckSpawnPointExists(eng::ObjectHandle point) const;
    eng::ObjectHandle GetRandomSpawnPoint();
    std::vector<eng::ObjectHandle> AddPatrolPoints();

    // clang-format off
    ENG_COMPONENT(Spawner, eng::Component,
        ENG_FIELDS(numberOfEnemiesToSpawnAtFirst, totalEnemies, totalEnemiesSpawned, spawnPoints, hasSpawned,
                   levelHandler, playerPos, radius, IgnoreStartingRadius, patrolPointss),
        ENG_OPS(Spawning, Respawning, SpawnSingleEnemy))
    // clang-format on

private:
    glm::vec3 playerPosition() const;
    eng::ObjectHandle reuseSpawnPoint();
    void markUsed(size_t index);

    eng::Signal<>::Id deathSubscription_ = 0;
    std::vector<uint64_t> usedAt_; // by spawn point: when it last served (a running count)
    uint64_t uses_ = 0;
    bool reportedReuse_ = false;
};

} // namespace game
