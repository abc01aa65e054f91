#pragma once
// The AI kit's health with the game's death hook, on every fighter (enemies and team mates).
//
// At creation the health follows the difficulty in Solo and Bomb Diffusal (easy 120, normal
// 240, hard 360; other difficulty numbers keep the template's health), the template's health
// in the other modes, and 120 when no cross-scene state exists. A fighter whose object carries
// a FriendChecker with isFriend takes no hit at all.
//
// Death runs once per fighter (isCalledOnce): the kit's ragdoll and stop, then the wrapper's
// weapon drop (not for helicopters). The kill is credited once (isOnceKill), by the level
// manager's mode:
//   Solo, Bomb Diffusal: "PlayerKills" + 1; weapon pickup prompt at the body; the level's kill
//     count + 1, never above its target; counter texts; the kill voice; the kill sticker unless
//     a headshot pop-up is up; then EnemyDeath().
//   Capture the flag: CaptureTheFlagDeath().
//   TDM, Survival: killCredited() only; those modes' managers credit the kill there.
// Every credited death of any mode raises killCredited() first. Without a level manager
// nothing is credited.

#include "game/mission/enemy/enemy_wrapper_script.h"

#include "kits/ai/ai_health.h"

#include "engine/core/signal.h"

namespace game {

class FighterHealth : public kit::AIHealth {
public:
    bool isFriend = false, isCompanion = false;   // side markers set in the scene
    eng::Handle<EnemyWrapperScript> enemyWrapper; // the wrapper on the same object
    int hitBy = 0;                                // id of the last shooter
    int killPerson = 0;                           // this fighter's own roster index
    int killByTeamID = 0;                         // which side gets the kill
    bool isOnceKill = false;                      // the kill has been credited
    bool isCalledOnce = false;                    // the death routine has run

    // Once per credited death in Solo and Bomb Diffusal: the wave spawner sends the next enemy.
    static eng::Signal<>& EnemyDeath();
    // Once per credited death in capture the flag.
    static eng::Signal<>& CaptureTheFlagDeath();
    // Once per credited death in every mode, with the dead fighter and the mode number, before
    // that mode's own credit. The TDM and survival managers hang their kill scoring here.
    static eng::Signal<FighterHealth&, int>& killCredited();

    // Health a fighter starts with for a mode and difficulty; `hasState` false means no
    // cross-scene state. `templateHealth` stands where the table has no entry.
    static float startingHealth(bool hasState, int mode, int difficulty, float templateHealth);

    void Awake() override;

    ENG_COMPONENT(FighterHealth, kit::AIHealth,
                  ENG_FIELDS(isFriend, isCompanion, enemyWrapper, hitBy, killPerson, killByTeamID, isOnceKill,
                             isCalledOnce))

protected:
    bool acceptDamage(const kit::DamageInfo& info) override;
    void OnDamage(const kit::DamageInfo& info) override;
    void OnDeath(const kit::DamageInfo& info) override;

private:
    void deathRoutine();
    void creditKill();
    void creditSoloKill();
};

} // namespace game
