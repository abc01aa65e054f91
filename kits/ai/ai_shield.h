#pragma once
// A shield: a hit volume in front of (or around) a fighter that soaks up damage. Each hit puts
// absorbFraction of its amount into the shield's points; what the shield cannot take (the rest
// of the hit, or everything once its points are gone) reaches the health, times
// damageMultiplier. A shield that takes a hit whole still makes its fighter turn on the shooter.
// At 0 points it breaks once: onBreak runs and, with deactivateWhenBroken, its object goes
// inactive so shots reach the body behind it. An unbroken shield recovers regenRate points a
// second after regenDelay seconds without a hit (regenRate 0: never).

#include "kits/ai/ai_hit_box.h"

#include "engine/core/call_list.h"

namespace kit {

class AIShield : public AIHitBox {
public:
    float capacity = 200.f;
    float absorbFraction = 1.f; // 0..1
    float regenDelay = 3.f;     // seconds
    float regenRate = 0.f;      // points per second
    bool deactivateWhenBroken = true;
    eng::CallList onBreak;

    float points() const { return points_; }
    bool broken() const { return broken_; }

    bool takeHit(const DamageInfo& info) override;
    void Awake() override;
    void Update() override;

    ENG_COMPONENT(AIShield, AIHitBox,
                  ENG_FIELDS(capacity, absorbFraction, regenDelay, regenRate, deactivateWhenBroken, onBreak))

private:
    float points_ = 0.f;
    double lastHitTime_ = 0.0;
    bool broken_ = false;
};

} // namespace kit
