/*
 * Moves the projectile by hand each frame and finds hits by casting along the step, so a fast one
 * cannot skip over thin objects. OnEnable resets the flight, Launch gives it speed, and a hit, a
 * detonation or the end of its lifetime leads to finish, which returns it to the pool.
 */
#include "game/player/weapons/weapon_projectile.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/player/weapons/damage_volume.h"
#include "game/player/weapons/weapon_explosion.h"
#include "game/player/weapons/weapon_keys.h"
#include "kits/shooter/object_pool.h"
#include "kits/shooter/weapon_effects.h"

namespace game {

namespace {

// Walks up the parents, because the collider hit may be a child of the tagged player object.
bool belongsToPlayer(const eng::SceneObject* o) {
    for (; o; o = o->parent())
        if (o->compareTag(WeaponNames::get().player)) return true;
    return false;
}

} // namespace

void WeaponProjectile::OnEnable() {
    velocity_ = glm::vec3(0.f);
    dueAt_ = eng::clock().time() + lifetime;
    if (hits_.capacity() < 8) hits_.reserve(8);
}

void WeaponProjectile::Launch(float speed) {
    velocity_ = transform().forward() * speed;
}

void WeaponProjectile::Update() {
    const eng::Clock& clock = eng::clock();
    // An expired projectile leaves quietly: it goes to finish without spawning its explosion.
    if (clock.time() >= dueAt_) {
        finish();
        return;
    }
    const float dt = clock.deltaTime();
    if (dt <= 0.f) return;
    velocity_.y -= gravity * dt;
    eng::Transform& t = transform();
    const glm::vec3 from = t.position();
    // At 60 metres per second and a 0.02 second frame the ray covers 1.2 metres.
    const glm::vec3 path = velocity_ * dt;
    const float distance = glm::length(path);
    if (distance < 1e-6f) return;
    eng::Physics::RaycastAll(from, path, hits_, distance, mask, eng::QueryTriggerInteraction::Ignore);
    for (const eng::RaycastHit& hit : hits_) {
        const eng::SceneObject* o = hit.gameObject();
        if (!o || belongsToPlayer(o)) continue;
        // Moved to the hit point first, since Detonate spawns the blast at the projectile's own
        // position.
        t.setPosition(hit.point);
        hitSomething(hit);
        return;
    }
    t.setPosition(from + path);
    if (alignToFlight) t.setRotation(kit::lookRotation(velocity_));
}

void WeaponProjectile::hitSomething(const eng::RaycastHit& hit) {
    if (!explosion.empty()) {
        Detonate();
        return;
    }
    // Update returns early on a near-zero step, so the velocity has a length to normalize by.
    if (eng::Rigidbody* body = hit.rigidbody.get())
        body->AddForceAtPosition(glm::normalize(velocity_) * force, hit.point, eng::ForceMode::Force);
    eng::SceneObject* o = hit.gameObject();
    o->sendMessageUpwards(WeaponNames::get().damage, damage);
    kit::WeaponEffects::placeImpact(impact, hit.point, hit.normal, 0.f, o);
    finish();
}

void WeaponProjectile::Detonate() {
    const eng::Transform& t = transform();
    if (!explosion.empty()) {
        eng::SceneObject* blast = kit::ObjectPool::of(eng::World::require())
                                      .spawn(explosion, t.position(), glm::quat(1.f, 0.f, 0.f, 0.f));
        // The blast waits for its first Update before going off, so damage set here still counts.
        if (WeaponExplosion* e = blast ? blast->getComponent<WeaponExplosion>() : nullptr) e->damage = damage;
        if (DamageVolume* v = blast ? blast->getComponent<DamageVolume>() : nullptr)
            v->damagePerSecond = damage;
    }
    finish();
}

void WeaponProjectile::finish() {
    velocity_ = glm::vec3(0.f);
    kit::ObjectPool::of(eng::World::require()).release(object());
}

} // namespace game
