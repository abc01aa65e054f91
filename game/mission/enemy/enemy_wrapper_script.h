#pragma once
// On every enemy and team mate, beside its FighterHealth: who it is within its side, its
// capture-the-flag state, its floating health bar and its death effects.
//
// At creation the health status is taken 1.5 s later (the spawners have set the health by
// then) and the patrol route is detached so that it stays where it was placed. At death
// (DroppingGun): the body breaks into pieces (the scene's MeshShatter), the weapon falls as a
// free body and goes 3 s later, the body's tree moves to layer 0 (no longer an enemy to the
// crosshair), the coin burst is detached (except in TDM), the blast comes 0.1 s later and the
// coins 0.15 s later.
//
// In a capture-the-flag level, a fighter at exactly 0 health leaves the spawner's roster
// (team 1 from playerList, team 3 from enemyList), lowers its attacker count and is destroyed
// with its model.

#include "kits/ai/ai_health.h"

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

#include <vector>

namespace eng {
class Collider;
}

namespace game {

class EnemyWrapperScript : public eng::Component {
public:
    int id = 0;
    int teamID = 0;
    int myEnemyID = 0;     // index in the capture-the-flag enemy roster
    int myCompanionID = 0; // index in the capture-the-flag team mate roster
    eng::ObjectHandle patrolPoints, flag, miniMapFlag, HBCanvas, model;
    eng::Handle<kit::AIHealth> playerHealthHandler; // found on creation
    eng::ObjectHandle hBar;                         // the bar's fill, scaled along x by health
    float maxAmount = 100.f;
    float currentHealth = 100.f;
    eng::ObjectHandle coinExplosion, coinExplosion2; // the first when isPrticle
    eng::TemplateRef explosionObject;                // blast spawned at death
    eng::ObjectHandle coinSpawnPoint;
    bool isCTF = false;
    bool enemyHasCTF = false;
    bool companionHasCTF = false;
    bool isFriend = false; // the player's shots do not hurt it
    bool isHeli = false;   // no weapon drop at death
    eng::ObjectHandle enemyWeapon;
    eng::ObjectHandle Enemy; // the body that breaks at death
    bool isPrticle = false;

    void SetHealthStatus();
    void EnablingPlayerHBCanvas();
    void AutoDisableCanvas();
    void DropEnemyGun();
    void DroppingGun();
    void DestroyEnemyWeapon();
    static void ChangeLayers(eng::SceneObject* go, int layer);
    void Explosion();
    void Coinsdelay();
    // A hit changed the health: the mirror and the bar follow, and the bar shows for 2 s.
    void ShowHealth(float health);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // clang-format off
    ENG_COMPONENT(EnemyWrapperScript, eng::Component,
        ENG_FIELDS(id, teamID, myEnemyID, myCompanionID, patrolPoints, flag, miniMapFlag, HBCanvas, model,
                   playerHealthHandler, hBar, maxAmount, currentHealth, coinExplosion, coinExplosion2,
                   explosionObject, coinSpawnPoint, isCTF, enemyHasCTF, companionHasCTF, isFriend, isHeli,
                   enemyWeapon, Enemy, isPrticle),
        ENG_OPS(SetHealthStatus, EnablingPlayerHBCanvas, AutoDisableCanvas, DropEnemyGun, DroppingGun,
                DestroyEnemyWeapon, Explosion, Coinsdelay))
    // clang-format on

private:
    void leaveCaptureTheFlagRoster();
    void updateBar();

    eng::ObjectHandle droppedWeapon_;
    std::vector<eng::Collider*> colliders_; // scratch for the drop
    float barWidth_ = -1.f;                 // the fill's full x scale, taken on creation
    bool leftRoster_ = false;
};

} // namespace game
