#pragma once
// A hit volume: a collider on a fighter's body (the enemies' layer is 14, "Enemy") tagged
// "HitBox", or "Headshot" for the head. It answers the message "Damage" and passes the amount,
// times damageMultiplier, to its health with the shooter's record when the sender gave one
// (see damage_info.h). A volume tagged "Headshot" marks the hit as a headshot; its multiplier
// is the headshot rule (the enemy templates use 2).
//
// Damage is sent upwards from the collider that was hit, so volumes must not be nested inside
// each other: the outer one would take the same hit again (Awake warns about it).

#include "kits/ai/ai_health.h"

#include "engine/core/reflect.h"

namespace kit {

class AIHitBox : public eng::Component {
public:
    eng::Handle<AIHealth> health; // default: the nearest AIHealth on the object or above
    float damageMultiplier = 1.f;

    bool isHeadshot() const;
    // The message receiver: `amount` before the multiplier.
    void Damage(float amount);
    // A hit with its whole record; amount before the multiplier. Returns whether it was taken.
    virtual bool takeHit(const DamageInfo& info);

    void Awake() override;

    ENG_COMPONENT(AIHitBox, eng::Component, ENG_FIELDS(health, damageMultiplier), ENG_OPS(Damage))
};

} // namespace kit
