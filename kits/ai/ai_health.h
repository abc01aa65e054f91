#pragma once
// A fighter's health. Hit volumes (AIHitBox, AIShield) pass their damage here; applyDamage is
// the one entry. For each hit, in order:
//   1. a dead or disabled health ignores it, as does one whose acceptDamage() says no (by
//      default: friendly fire, a hit from a friend of this body's team, unless friendlyFire);
//   2. the fighter on the object turns on its attacker;
//   3. health drops by the amount, not below 0, and OnDamage(), `damaged` and `onDamage` run;
//   4. at 0, once: the body goes limp (AIRagdoll), the fighter stops, the body's
//      AITarget is switched off, then OnDeath(), `died`, deaths() and `onDeath` run, the
//      component disables itself and, with destroyDelay > 0, the object goes that much later.
// A hit of 0 or less changes no health and counts as no hit (the fighter still turns on the
// shooter). Health set to 0 or below from outside (without a hit) dies the same way at the next
// Update, credited to nobody.
//
// The game extends it: subclass it (ENG_COMPONENT(MyHealth, kit::AIHealth, ...)) and override
// acceptDamage / OnDamage / OnDeath, or subscribe to the signals, or wire the call lists in
// scene files. Everything that happens at death happens exactly once per fighter.

#include "kits/ai/damage_info.h"

#include "engine/core/call_list.h"
#include "engine/core/reflect.h"
#include "engine/core/signal.h"

namespace kit {

class AIFighter;
class AIRagdoll;
class AITarget;

class AIHealth : public eng::Component {
public:
    float health = 100.f;
    float maxHealth = 100.f;
    bool friendlyFire = false; // take hits from friends of this body's team too
    float destroyDelay = 0.f;  // seconds from death to destroying the object; 0 keeps it
    eng::CallList onDamage;    // after each accepted hit
    eng::CallList onDeath;     // once, at death

    // Per-body notifications: the health and the hit (at death: the killing hit, or an empty
    // record when health was set to 0 from outside).
    eng::Signal<AIHealth&, const DamageInfo&> damaged;
    eng::Signal<AIHealth&, const DamageInfo&> died;
    // Every death of every fighter, after its own notifications.
    static eng::Signal<AIHealth&>& deaths();

    // The damage entry. Returns whether the hit was taken (steps 1 to 4 above).
    bool applyDamage(const DamageInfo& info);
    // A hit that did no harm (a shield took all of it): the fighter still turns on the shooter.
    void noticeAttack(const DamageInfo& info);
    // Whether a hit would be taken now (step 1), without taking it.
    bool accepts(const DamageInfo& info) { return !dead_ && enabled() && acceptDamage(info); }
    void heal(float amount);       // up to maxHealth; nothing once dead
    void kill();                   // dies now, credited to nobody
    void takeDamage(float amount); // a hit that names no shooter

    bool isDead() const { return dead_; }
    float fraction() const { return maxHealth > 0.f ? health / maxHealth : 0.f; }
    // The last hit taken (the killing one once dead).
    const DamageInfo& lastHit() const { return lastHit_; }
    int lastShooterId() const { return lastHit_.shooterId; }
    eng::SceneObject* lastAttacker() const { return lastHit_.shooter.get(); }

    // The team of the body this health belongs to (its AITarget), or kNoTeam.
    int team() const;

    void Awake() override;
    void Update() override;

    ENG_COMPONENT(AIHealth, eng::Component,
                  ENG_FIELDS(health, maxHealth, friendlyFire, destroyDelay, onDamage, onDeath),
                  ENG_OPS(kill, heal, takeDamage))

protected:
    // Whether this hit counts at all. The default turns away friendly fire.
    virtual bool acceptDamage(const DamageInfo& info);
    // After health dropped by info.amount; health may be at or below 0 already.
    virtual void OnDamage(const DamageInfo& /*info*/) {}
    // Once, after the body went limp and the fighter stopped.
    virtual void OnDeath(const DamageInfo& /*info*/) {}

private:
    void die(const DamageInfo& info);

    DamageInfo lastHit_;
    bool dead_ = false;
};

} // namespace kit
