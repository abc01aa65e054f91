/*
 * Places enemies in the level, first as a timed wave and then one for each enemy death. Start
 * gathers the spawn points and schedules Spawning, while the subscription made in OnEnable leads
 * deaths to Respawning. Both go through SpawnSingleEnemy, which takes a place from
 * GetRandomSpawnPoint and may add a route from AddPatrolPoints. spawnPoints, hasSpawned and
 * usedAt_ are parallel lists: one index means the same point in all three, so an entry added to
 * one needs an entry in the others.
 */
#include "game/mission/level/spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/mission/enemy/fighter_health.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/level/level_handler_script.h"
#include "game/mission/level/level_placemenet_manager.h"
#include "game/shell/mm_stats_holder.h"
#include "kits/ai/ai_fighter.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

namespace {

const eng::Name kSpawnPointsTag("SpawnPoints");
constexpr float kRadiusStep = 10.f;
constexpr float kFirstWaveDelay = 5.f;

} // namespace

void Spawner::OnEnable() {
    levelHandler = eng::Handle<LevelHandlerScript>(eng::World::require().findFirst<LevelHandlerScript>());
    // Without a stats holder the field keeps the value it was set up with.
    if (const MMStatsHolder* msh = MMStatsHolder::Instance.get())
        numberOfEnemiesToSpawnAtFirst = msh->selectedLevelID >= 5 ? 3 : 2;
    // Id 0 stands for no subscription. The check keeps one death from bringing two enemies should
    // this run again without an OnDisable between.
    if (deathSubscription_ == 0)
        deathSubscription_ = FighterHealth::EnemyDeath().subscribe([this] { Respawning(); });
}

void Spawner::OnDisable() {
    // The subscribed lambda holds a bare this pointer, so it has to be removed before the
    // component can go away.
    if (deathSubscription_ != 0) FighterHealth::EnemyDeath().unsubscribe(deathSubscription_);
    deathSubscription_ = 0;
}

void Spawner::Start() {
    if (!LevelPlacemenetManager::Instance.get()) return;
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) return;
    // Must be set before the search, because playerPosition reads it and otherwise falls back to
    // the spawner's own position.
    playerPos = gm->player;
    GetSpawnPoints(playerPosition(), radius);
    totalEnemies = gm->totalInLevelEnemy;
    invoke("Spawning", kFirstWaveDelay);
}

glm::vec3 Spawner::playerPosition() const {
    const eng::SceneObject* p = playerPos.get();
    return p ? p->transform().position() : transform().position();
}

// Recurses once for each point added while the count is short, so the depth is bounded by the
// number of points in the scene. With 5 wanted and radius 10, the first point found raises the
// radius to 20 and starts a new search before the rest of this list is looked at.
void Spawner::GetSpawnPoints(glm::vec3 center, float searchRadius) {
    // The found colliders are kept as objects: the recursion below runs its own queries.
    std::vector<eng::Collider*> hits;
    eng::Physics::OverlapSphere(center, searchRadius, hits, eng::kAllLayers,
                                eng::QueryTriggerInteraction::Collide);
    std::vector<eng::ObjectHandle> found;
    found.reserve(hits.size());
    for (eng::Collider* c : hits)
        if (c->object().compareTag(kSpawnPointsTag)) found.push_back(c->object().handle());

    const int wanted = GameManagerScript::Instance.get() ? GameManagerScript::Instance->totalInLevelEnemy : 0;
    for (const eng::ObjectHandle& point : found) {
        const eng::SceneObject* o = point.get();
        if (!o) continue;
        if (glm::distance(o->transform().position(), center) <= IgnoreStartingRadius) continue;
        // The nested searches cover much of the same ground and have often added the remaining
        // entries of this list already; without the check a point would be listed twice.
        if (CheckSpawnPointExists(point)) continue;
        spawnPoints.push_back(point);
        hasSpawned.push_back(false);
        usedAt_.push_back(0);
        // Reaching the wanted number stops the widening, not the collecting: points already in
        // found are still added.
        if (static_cast<int>(spawnPoints.size()) < wanted) {
            radius += kRadiusStep;
            GetSpawnPoints(playerPosition(), radius);
        }
    }
}

bool Spawner::CheckSpawnPointExists(eng::ObjectHandle point) const {
    return std::find(spawnPoints.begin(), spawnPoints.end(), point) != spawnPoints.end();
}

void Spawner::Spawning() {
    if (spawnPoints.empty()) {
        eng::logError("No spawn points have been detected. Try to increase the radius.");
        return;
    }
    // A first wave larger than the level's whole count would never let the count be reached.
    const int first = std::min(numberOfEnemiesToSpawnAtFirst, totalEnemies - totalEnemiesSpawned);
    // Only a copy that was really made is counted, so a failed spawn does not use up part of the
    // target.
    for (int i = 0; i < first; ++i)
        if (SpawnSingleEnemy()) ++totalEnemiesSpawned;
}

// With a target of 10 and a first wave of 3, the next 7 deaths bring one enemy each; the one after
// that only logs.
void Spawner::Respawning() {
    if (totalEnemiesSpawned >= totalEnemies) {
        eng::logInfo("Limit Exceeded");
        return;
    }
    if (SpawnSingleEnemy()) ++totalEnemiesSpawned;
}

eng::SceneObject* Spawner::SpawnSingleEnemy() {
    // The templates are checked before a point is drawn, so an empty list does not mark a point as
    // used.
    const GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm || gm->Enemies.empty()) {
        eng::logError("Spawner: the level manager has no enemy templates");
        return nullptr;
    }
    eng::SceneObject* point = GetRandomSpawnPoint().get();
    if (!point) return nullptr;
    const int pick = eng::random().range(0, static_cast<int>(gm->Enemies.size()));
    const eng::Transform& at = point->transform();
    eng::SceneObject* enemy = eng::World::require().instantiate(gm->Enemies[static_cast<size_t>(pick)],
                                                                at.position(), at.rotation());
    if (!enemy) return nullptr;

    kit::AIFighter* fighter = enemy->getComponent<kit::AIFighter>();
    if (!fighter) fighter = enemy->getComponentInChildren<kit::AIFighter>();
    // A copy without an AIFighter is still returned and so still counts towards the target.
    if (!fighter) return enemy;
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    // A missing stats holder is treated as Solo.
    if (!msh || msh->selectedMode == kModeSolo) {
        fighter->setPatrolPoints(AddPatrolPoints());
        fighter->setShowPatrolPath(true);
        fighter->setIdleBehaviour(kit::AIIdleBehaviour::Patrol);
        // Restarting the behaviour makes it take up the route from its first point.
        fighter->setEnabled(false);
        fighter->setEnabled(true);
        fighter->setNoticeDistance(kSoloNoticeDistance);
    } else {
        fighter->setNoticeDistance(kOtherNoticeDistance);
    }
    return enemy;
}

// Counts the unused points that still exist, draws a number below that count, then walks to that
// point. Both loops must apply the same test, or the draw could run past the last match. With four
// points and index 1 used, free is 3; a draw of 1 passes index 0, skips index 1 and returns index
// 2.
eng::ObjectHandle Spawner::GetRandomSpawnPoint() {
    size_t free = 0;
    for (size_t i = 0; i < spawnPoints.size(); ++i)
        free += !hasSpawned[i] && spawnPoints[i].get();
    if (free == 0) return reuseSpawnPoint();
    // Uniform over the unused points: what drawing indices until an unused one comes up gives,
    // without the loop.
    size_t nth = static_cast<size_t>(eng::random().range(0, static_cast<int>(free)));
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        if (hasSpawned[i] || !spawnPoints[i].get()) continue;
        if (nth-- == 0) {
            markUsed(i);
            return spawnPoints[i];
        }
    }
    return {};
}

eng::ObjectHandle Spawner::reuseSpawnPoint() {
    // Every point has served: the one farthest from the player keeps the new enemy out of his
    // face; among equals the one used longest ago.
    const glm::vec3 player = playerPosition();
    // The list size means that nothing has been found yet. Distances are never negative, so the
    // first existing point beats -1 and usedAt_ is not read at this index.
    size_t best = spawnPoints.size();
    float bestDistance = -1.f;
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        const eng::SceneObject* o = spawnPoints[i].get();
        if (!o) continue;
        const float d = glm::distance(o->transform().position(), player);
        // Two points both 40 m away with use stamps 3 and 1: the one with stamp 1 wins.
        if (d > bestDistance || (d == bestDistance && usedAt_[i] < usedAt_[best])) {
            best = i;
            bestDistance = d;
        }
    }
    if (best == spawnPoints.size()) return {};
    if (!reportedReuse_) {
        eng::logWarning("Spawner: all ", spawnPoints.size(),
                        " spawn points have served an enemy; reusing the one farthest from the player");
        reportedReuse_ = true;
    }
    markUsed(best);
    return spawnPoints[best];
}

void Spawner::markUsed(size_t index) {
    if (usedAt_.size() < spawnPoints.size()) usedAt_.resize(spawnPoints.size(), 0);
    if (hasSpawned.size() < spawnPoints.size()) hasSpawned.resize(spawnPoints.size(), false);
    hasSpawned[index] = true;
    // Stamps start at 1 and grow with each use, so a smaller one means an older use and 0 means
    // never used.
    usedAt_[index] = ++uses_;
}

// Draws both ends independently from all points, used or not, so they can coincide. With no points
// the route is empty.
std::vector<eng::ObjectHandle> Spawner::AddPatrolPoints() {
    patrolPointss.clear();
    if (!spawnPoints.empty()) {
        const int n = static_cast<int>(spawnPoints.size());
        patrolPointss.push_back(spawnPoints[static_cast<size_t>(eng::random().range(0, n))]);
        patrolPointss.push_back(spawnPoints[static_cast<size_t>(eng::random().range(0, n))]);
    }
    return patrolPointss;
}

} // namespace game
