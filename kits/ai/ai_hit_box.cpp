/*
 * Passes hits on one collider volume to an AIHealth, scaled and marked by this volume. Damage()
 * rebuilds a full record from a plain message amount and hands it to takeHit(), which does the
 * scaling.
 */
#include "kits/ai/ai_hit_box.h"

#include "kits/ai/ai_health.h"
#include "kits/ai/damage_info.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace kit {

namespace {
const eng::Name kHeadshotTag("Headshot");
} // namespace

void AIHitBox::Awake() {
    if (health.isNull())
        if (auto* h = object().getComponentInParent<AIHealth>()) health = eng::Handle<AIHealth>(h);
    for (eng::SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<AIHitBox>()) {
            eng::logWarning("hit volume '", object().path(), "' sits inside hit volume '", o->path(),
                            "': hits on it count twice");
            break;
        }
}

bool AIHitBox::isHeadshot() const {
    return object().compareTag(kHeadshotTag);
}

void AIHitBox::Damage(float amount) {
    DamageInfo info;
    // The record being sent supplies the shooter; without one, the hit names nobody.
    if (const DamageInfo* current = currentDamage()) info = *current;
    info.amount = amount;
    takeHit(info);
}

bool AIHitBox::takeHit(const DamageInfo& info) {
    AIHealth* h = health.get();
    if (!h) return false;
    DamageInfo hit = info;
    // With a multiplier of 2, a pellet of 10 arrives as 20.
    hit.amount = info.amount * damageMultiplier;
    hit.headshot = isHeadshot();
    return h->applyDamage(hit);
}

} // namespace kit
