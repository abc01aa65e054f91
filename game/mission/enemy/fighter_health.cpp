/*
 * Adds the game's rules to the kit's health: starting values, immunity for friends, and what a
 * death sets off. A hit passes acceptDamage, then OnDamage records the shooter and updates the bar
 * through the wrapper. OnDeath drops the weapon and then credits the kill, each guarded by its own
 * flag. Scoring leaves through three static signals shared by all fighters, so listeners need no
 * reference to a particular one.
 */
#include "game/mission/enemy/fighter_health.h"

#include "game/mission/enemy/enemy_wrapper_script.h"
#include "game/mission/enemy/friend_checker.h"
#include "game/mission/game_manager_script.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include "engine/store/store_module.h"

#include <algorithm>

namespace game {

// The signal is created on first use and lives until the program ends, so connections are not tied
// to one scene.
eng::Signal<>& FighterHealth::EnemyDeath() {
    static eng::Signal<> signal;
    return signal;
}

eng::Signal<>& FighterHealth::CaptureTheFlagDeath() {
    static eng::Signal<> signal;
    return signal;
}

eng::Signal<FighterHealth&, int>& FighterHealth::killCredited() {
    static eng::Signal<FighterHealth&, int> signal;
    return signal;
}

// Solo at difficulty 2 gives 360, Solo at difficulty 3 keeps the template's health, and no state
// gives 120 whatever the other arguments are.
float FighterHealth::startingHealth(bool hasState, int mode, int difficulty, float templateHealth) {
    static constexpr float kByDifficulty[] = {120.f, 240.f, 360.f};
    if (!hasState) return kByDifficulty[0];
    if (mode != kModeSolo && mode != kModeBombDiffusal) return templateHealth;
    if (difficulty < 0 || difficulty > 2) return templateHealth;
    return kByDifficulty[difficulty];
}

void FighterHealth::Awake() {
    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    const float start = startingHealth(msh != nullptr, msh ? msh->selectedMode : 0,
                                       msh ? msh->selectedDifficulty : 0, health);
    // The new value is set before the kit's Awake runs, so the kit starts from it. When the health
    // already matches, maxHealth keeps its own value.
    if (start != health) health = maxHealth = start;
    kit::AIHealth::Awake();
    enemyWrapper = eng::Handle<EnemyWrapperScript>(getComponent<EnemyWrapperScript>());
}

bool FighterHealth::acceptDamage(const kit::DamageInfo& info) {
    // The friend check comes before the kit's own, so a friend's hit is refused whatever the kit
    // would decide.
    if (const FriendChecker* friendMark = getComponent<FriendChecker>(); friendMark && friendMark->isFriend)
        return false;
    return kit::AIHealth::acceptDamage(info);
}

void FighterHealth::OnDamage(const kit::DamageInfo& info) {
    // Fighters' bullets carry their shooter's roster id; the player's shots write hitBy directly.
    if (info.shooterId != kit::kNoShooter) hitBy = info.shooterId;
    // A hit that takes health from 10 to -15 is shown as 0, which also hides the bar.
    if (EnemyWrapperScript* wrapper = enemyWrapper.get()) wrapper->ShowHealth(std::max(health, 0.f));
}

void FighterHealth::OnDeath(const kit::DamageInfo& /*info*/) {
    deathRoutine();
    creditKill();
}

void FighterHealth::deathRoutine() {
    if (isCalledOnce) return;
    // The flag is set before the work, so a repeated call cannot drop the weapon twice.
    isCalledOnce = true;
    EnemyWrapperScript* wrapper = enemyWrapper.get();
    if (!wrapper) wrapper = getComponent<EnemyWrapperScript>();
    if (wrapper && !wrapper->isHeli) wrapper->DropEnemyGun();
}

void FighterHealth::creditKill() {
    if (isOnceKill) return;
    GameManagerScript* gm = GameManagerScript::Instance.get();
    const MMStatsHolder* msh = gm ? gm->mmStatsHolder.get() : nullptr;
    if (!msh) return; // no level manager: nothing to credit
    const int mode = msh->selectedMode;
    // Set only once a manager is found, and before the signal, so a listener that leads back here
    // cannot credit the kill again.
    isOnceKill = true;
    killCredited().emit(*this, mode);
    switch (mode) {
    case kModeSolo:
    case kModeBombDiffusal:
        creditSoloKill();
        break;
    case kModeCaptureTheFlag:
        CaptureTheFlagDeath().emit();
        break;
    default:
        break; // TDM and survival score through killCredited(); other modes credit nothing
    }
}

void FighterHealth::creditSoloKill() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm) return;
    eng::SettingsStore& store = eng::prefs();
    store.setInt(keys::kPlayerKills, store.getInt(keys::kPlayerKills) + 1);
    gm->EnablingWeaponPickUp(transform().position());
    // With a target of 10, a count of 9 becomes 10 and then stays there. The counter texts are
    // refreshed afterwards so that they show the new count.
    gm->totalKilledEnemies = std::min(gm->totalKilledEnemies + 1, gm->totalInLevelEnemy);
    gm->SetEnemyCounter();
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->AtSoloEnemyKill();
    if (!gm->headShot) gm->StickerAnims();
    // Raised last, so listeners already see the updated kill count.
    EnemyDeath().emit();
}

} // namespace game
