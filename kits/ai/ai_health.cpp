/*
 * Keeps a body's health and runs its death once. Hits come through applyDamage(), which filters
 * them, alerts the fighter, lowers health and calls die() at 0; kill() and Update() reach die()
 * with an empty record. The shared guard is dead_, set at the start of die() and checked before
 * each call to it.
 */
#include "kits/ai/ai_health.h"

#include "kits/ai/ai_fighter.h"
#include "kits/ai/ai_ragdoll.h"
#include "kits/ai/ai_target.h"

#include "engine/core/world.h"

#include <algorithm>

namespace kit {

eng::Signal<AIHealth&>& AIHealth::deaths() {
    static eng::Signal<AIHealth&> signal;
    return signal;
}

void AIHealth::Awake() {
    // A template that sets only health starts full.
    if (maxHealth < health) maxHealth = health;
}

void AIHealth::Update() {
    if (!dead_ && health <= 0.f) {
        health = 0.f;
        die(DamageInfo{});
    }
}

int AIHealth::team() const {
    const AITarget* t = AITarget::of(object());
    return t ? t->team : kNoTeam;
}

// Friendship is judged by the shooter's AITarget when it has one; the team stored in the record
// serves only when the shooter's body or its AITarget can't be found. A body without an AITarget
// of its own takes the hit.
bool AIHealth::acceptDamage(const DamageInfo& info) {
    if (friendlyFire) return true;
    eng::SceneObject* shooter = info.shooter.get();
    if (shooter == &object()) return true; // its own blast
    const AITarget* mine = AITarget::of(object());
    if (!mine) return true;
    if (shooter)
        if (const AITarget* theirs = AITarget::of(*shooter)) return !mine->isFriendOf(*theirs);
    return info.shooterTeam == kNoTeam || !mine->isFriendOf(info.shooterTeam);
}

void AIHealth::noticeAttack(const DamageInfo& info) {
    if (!accepts(info)) return;
    if (auto* fighter = getComponent<AIFighter>()) fighter->onAttacked(info);
}

bool AIHealth::applyDamage(const DamageInfo& info) {
    if (!(info.amount > 0.f)) { // nothing to take (or not a number): only the attack is seen
        noticeAttack(info);
        return false;
    }
    if (!accepts(info)) return false;
    lastHit_ = info;
    if (auto* fighter = getComponent<AIFighter>()) fighter->onAttacked(info);
    // A hit of 120 on 100 health leaves 0, while the record keeps the full 120.
    health = std::max(0.f, health - info.amount);
    OnDamage(info);
    damaged.emit(*this, info);
    onDamage.invoke();
    // A receiver above may have killed it already (kill()), or healed it.
    if (!dead_ && health <= 0.f) die(info);
    return true;
}

void AIHealth::takeDamage(float amount) {
    DamageInfo info;
    info.amount = amount;
    applyDamage(info);
}

void AIHealth::heal(float amount) {
    if (dead_ || amount <= 0.f) return;
    health = std::min(maxHealth, health + amount);
}

void AIHealth::kill() {
    if (dead_) return;
    health = 0.f;
    die(DamageInfo{});
}

void AIHealth::die(const DamageInfo& info) {
    // Set first, so receivers that call kill(), heal() or applyDamage() during the steps below
    // change nothing and can't start a second death.
    dead_ = true;
    if (auto* ragdoll = getComponent<AIRagdoll>()) ragdoll->activate(&info);
    if (auto* fighter = getComponent<AIFighter>()) fighter->stopBehaviour();
    if (AITarget* target = getComponent<AITarget>()) target->setEnabled(false);
    OnDeath(info);
    died.emit(*this, info);
    deaths().emit(*this);
    onDeath.invoke();
    setEnabled(false);
    if (destroyDelay > 0.f) eng::World::require().destroy(&object(), destroyDelay);
}

} // namespace kit
