#pragma once
// The AI kit's health with the game's death hook: difficulty health at creation, friend markers,
// and the kill credit of each mode, once per fighter.

#include "kits/ai/ai_health.h"

#include "engine/core/signal.h"

namespace game {

class EnemyWrapperScript;

class FighterHealth : public kit::AIHealth {
public:
    bool isFriend = false, isCompanion = false;  // side markers set in the scene
    EnemyWrapperScript* enemyWrapper = nullptr;  // the wrapper on the same object
    int hitBy = 0;                               // id of the last shooter
    int killPerson = 0;                          // this fighter's own roster index
    int killByTeamID = 0;                        // which side gets the kill
    bool isOnceKill = false;                     // the kill has been credited
    bool isCalledOnce = false;                   // the death routine has run

    // Once per credited death in Solo and Bomb Diffusal: the wave spawner sends the next enemy.
    static eng::Signal<>& EnemyDeath();
    // Once per credited death in capture the flag.
    static eng::Signal<>& CaptureTheFlagDeath();

    ENG_COMPONENT(FighterHealth, kit::AIHealth,
                  ENG_FIELDS(isFriend, isCompanion, hitBy, killPerson, killByTeamID, isOnceKill, isCalledOnce))
};

} // namespace game
