/*
 * Waits, picks a template, instantiates it at this object's pose and sets the copy's health and
 * gun damage from a difficulty table. All of this is one sequence, InstantiateEnemy, started by
 * OnEnable for timed points or by Update for kill-based ones. Awake has to resolve GM first,
 * because the kill count and the flag-chosen templates both come from it.
 */
#include "game/mission/level/enemy_spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/mission/game_manager_script.h"
#include "game/shell/mm_stats_holder.h"
#include "kits/ai/ai_gun.h"
#include "kits/ai/ai_health.h"

namespace game {

namespace {

enum EnemyId { kPistol = 0, kShotgun = 1, kAssault = 2, kBoss = 3, kRifle = 4 };

struct DifficultyStats {
    float health;
    float bulletDamage;
};
// Easy, medium, hard.
constexpr DifficultyStats kByDifficulty[] = {{100.f, 6.f}, {150.f, 9.f}, {200.f, 12.f}};

} // namespace

void EnemySpawner::Awake() {
    GM = GameManagerScript::Instance.get()
             ? GameManagerScript::Instance
             : eng::Handle<GameManagerScript>(eng::World::require().findFirst<GameManagerScript>());
}

void EnemySpawner::OnEnable() {
    if (!isKillBaseEnabler) startSequence(InstantiateEnemy());
}

void EnemySpawner::Update() {
    if (!isKillBaseEnabler || isOnce) return;
    const GameManagerScript* gm = GM.get();
    // Reaching or passing the count is enough: with 5 required, a jump from 4 to 6 kills still
    // spawns.
    if (!gm || gm->totalKilledEnemies < spawnAfterNoOfKills) return;
    startSequence(InstantiateEnemy());
    // Set when the sequence starts, not when the enemy appears; otherwise each frame of the wait
    // would start another one.
    isOnce = true;
}

eng::TemplateRef EnemySpawner::chosenTemplate() const {
    const GameManagerScript* gm = GM.get();
    auto byId = [gm](int id) { return gm ? gm->GetEnemyWithID(id) : eng::TemplateRef(); };
    if (isRandom) return byId(eng::random().range(kPistol, kShotgun + 1));
    if (isAssault) return byId(kAssault);
    if (isPistol) return byId(kPistol);
    if (isShotgun) return byId(kShotgun);
    if (isBoss) return byId(kBoss);
    if (isRifle) return byId(kRifle);
    return enemyTemplate;
}

eng::Sequence EnemySpawner::InstantiateEnemy() {
    if (spawnTime > kLongestSpawnTime) spawnTime = kSpawnTimeInstead;
    co_await eng::WaitForSeconds(spawnTime);
    const eng::TemplateRef chosen = chosenTemplate();
    // An empty choice, as when the manager is absent, keeps enemyTemplate as the fallback.
    if (!chosen.empty() && chosen.name() != enemyTemplate.name()) enemyTemplate = chosen;
    if (enemyTemplate.empty()) {
        eng::logError("EnemySpawner on '", object().path(), "': no enemy template to spawn");
    } else {
        const eng::Transform& at = transform();
        eng::SceneObject* enemy =
            eng::World::require().instantiate(enemyTemplate, at.position(), at.rotation());
        spawned_ = enemy ? enemy->handle() : eng::ObjectHandle();
        if (enemy) applyDifficulty(*enemy);
    }
    // Reached after a failed spawn too, so the point goes off either way.
    object().setActive(false);
}

void EnemySpawner::applyDifficulty(eng::SceneObject& enemy) const {
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    const int difficulty = msh ? msh->selectedDifficulty : 0;
    // A difficulty outside the table leaves the enemy with its template's own values.
    if (difficulty < 0 || difficulty > 2) return;
    const DifficultyStats& stats = kByDifficulty[difficulty];
    kit::AIHealth* health = enemy.getComponent<kit::AIHealth>();
    if (!health) health = enemy.getComponentInChildren<kit::AIHealth>();
    if (health) health->health = stats.health;
    if (kit::AIGun* gun = enemy.getComponentInChildren<kit::AIGun>(true)) gun->setDamage(stats.bulletDamage);
}

} // namespace game
