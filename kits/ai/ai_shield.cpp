/*
 * Splits each hit between the shield's points and the fighter's health, and refills the points
 * over time. takeHit stamps lastHitTime_, which Update reads to hold back recovery. Once broken_
 * is set, neither method changes the points again and hits go through to the health in full, still
 * scaled.
 */
#include "kits/ai/ai_shield.h"

#include "kits/ai/ai_health.h"
#include "kits/ai/damage_info.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace kit {

void AIShield::Awake() {
    AIHitBox::Awake();
    points_ = capacity;
}

void AIShield::Update() {
    if (broken_ || regenRate <= 0.f || points_ >= capacity) return;
    eng::Clock& clock = eng::clock();
    if (clock.time() - lastHitTime_ < regenDelay) return;
    points_ = std::min(capacity, points_ + regenRate * clock.deltaTime());
}

bool AIShield::takeHit(const DamageInfo& info) {
    AIHealth* h = health.get();
    // A hit the health refuses leaves before any points are spent or the recovery delay restarts.
    if (h && !h->accepts(info)) return false;
    float passed = info.amount;
    if (!broken_) {
        // With 30 points left, absorbFraction 0.8 and a hit of 50, 40 is offered, 30 is absorbed
        // and 20 passes on.
        const float absorbed = std::min(points_, info.amount * std::clamp(absorbFraction, 0.f, 1.f));
        points_ -= absorbed;
        passed -= absorbed;
        lastHitTime_ = eng::clock().time();
    }
    DamageInfo rest = info;
    rest.amount = passed * damageMultiplier;
    rest.headshot = false;
    bool taken = true;
    if (h) {
        if (rest.amount > 0.f)
            taken = h->applyDamage(rest);
        else
            h->noticeAttack(info);
    }
    if (!broken_ && points_ <= 0.f) {
        // Set before the callbacks run, so a hit they cause cannot break the shield a second time.
        broken_ = true;
        onBreak.invoke();
        if (deactivateWhenBroken) object().setActive(false);
    }
    return taken;
}

} // namespace kit
