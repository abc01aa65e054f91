#pragma once
// A fixed spawn point of a level: one enemy of a chosen type, spawnTime seconds after the point
// comes on (a value above 50 means 3), or once the level's kill count reaches
// spawnAfterNoOfKills. Its enemy gets the fixed spawners' health and gun damage for the chosen
// difficulty (weaker than a wave enemy); then the point switches itself off.
//
// Type: isRandom picks the pistol or the shotgun enemy; otherwise the first flag set in the
// order isAssault, isPistol, isShotgun, isBoss, isRifle names the level manager's enemy template
// (ids 2, 0, 1, 3, 4); with none set, enemyTemplate.

#include "engine/core/reflect.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"

namespace game {

class GameManagerScript;

class EnemySpawner : public eng::Component {
public:
    eng::TemplateRef enemyTemplate;
    float spawnTime = 0.f; // s of game time; above 50 it is taken as 3
    float health = 50.f;
    bool isKillBaseEnabler = false;
    bool isOnce = false;
    int spawnAfterNoOfKills = 0;
    bool isRandom = false, isPistol = false, isShotgun = false, isAssault = false, isRifle = false,
         isBoss = false;
    bool isPatrol = false, isWander = false;
    bool isSearch = true;
    eng::Handle<GameManagerScript> GM;

    static constexpr float kLongestSpawnTime = 50.f;
    static constexpr float kSpawnTimeInstead = 3.f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    eng::Sequence InstantiateEnemy();
    // The template the flags choose (see above); empty when the level manager has none for it.
    eng::TemplateRef chosenTemplate() const;
    // The enemy made by the last spawn, if it still exists.
    eng::SceneObject* spawned() const { return spawned_.get(); }

    // clang-format off
    ENG_COMPONENT(EnemySpawner, eng::Component,
        ENG_FIELDS(enemyTemplate, spawnTime, health, isKillBaseEnabler, isOnce, spawnAfterNoOfKills, isRandom,
                   isPistol, isShotgun, isAssault, isRifle, isBoss, isPatrol, isWander, isSearch, GM),
        ENG_OPS(InstantiateEnemy))
    // clang-format on

private:
    void applyDifficulty(eng::SceneObject& enemy) const;

    eng::ObjectHandle spawned_;
};

} // namespace game
