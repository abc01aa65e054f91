/*
 * Each physics step first checks the lifetime, then whether a damage tick is due, and a due tick
 * gathers the colliders in the sphere and damages each object tree once. The two buffers are
 * members so that ticks reuse them.
 */
#include "game/player/weapons/damage_volume.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/player/weapons/weapon_explosion.h"
#include "kits/shooter/object_pool.h"

namespace game {

void DamageVolume::OnEnable() {
    const double now = eng::clock().time();
    nextTick_ = now;
    // Zero means no expiry.
    dueAt_ = lifetime > 0.f ? now + lifetime : 0.0;
}

void DamageVolume::FixedUpdate() {
    const double now = eng::clock().time();
    if (dueAt_ > 0.0 && now >= dueAt_) {
        kit::ObjectPool::of(eng::World::require()).release(object());
        return;
    }
    if (!burning) {
        nextTick_ = now; // the first tick of a new burst lands at once
        return;
    }
    if (now < nextTick_) return;
    nextTick_ = now + interval;
    const glm::vec3 centre = transform().transformPoint(offset);
    eng::Physics::OverlapSphere(centre, radius, damageMask, found_, eng::QueryTriggerInteraction::Collide);
    // Damage is scaled to the tick: 100 per second at a 0.1 s interval sends 10.
    damageOncePerTree(found_, damageMask, damagePerSecond * interval, damaged_);
}

} // namespace game
