/*
 * Holding the trigger extends a short burn window and uses up fuel; extraUpdate then compares the
 * window, the fuel and the reload state and switches flame, particles and sound together. Putting
 * the weapon away closes the window.
 */
#include "game/player/weapons/flamethrower.h"

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/player/weapons/damage_volume.h"

namespace game {

void flamethrower::Awake() {
    genericShooter::Awake();
    if (!flame)
        if (eng::Transform* f = transform().find("Flame")) flame = f->object().handle();
    if (eng::SceneObject* f = flame.get())
        if (DamageVolume* v = f->getComponent<DamageVolume>()) {
            // Read after the base Awake, which may have loaded the damage from the table.
            v->damagePerSecond = damage;
            v->burning = false;
        }
}

bool flamethrower::burning() const {
    return burning_;
}

void flamethrower::fire() {
    if (currentammo <= 0) {
        if (ammo > 0) reload();
        return;
    }
    if (isreloading) return;
    // The window outlasts a frame because extraUpdate runs before the input that renews it.
    burnUntil_ = eng::clock().time() + 0.1;
    fuelSpent_ += fireRate * eng::clock().deltaTime();
    // Fractions carry over between frames: at a fireRate of 10, a 0.02 s frame adds 0.2, so every
    // fifth frame spends one unit.
    while (fuelSpent_ >= 1.f && currentammo > 0) {
        fuelSpent_ -= 1.f;
        spendRound();
    }
}

void flamethrower::setBurning(bool on) {
    // Only a change gets through, so the loop and the particles are not restarted each frame.
    if (burning_ == on) return;
    burning_ = on;
    if (eng::SceneObject* f = flame.get()) {
        if (DamageVolume* v = f->getComponent<DamageVolume>()) v->burning = on;
        if (eng::ParticleSystem* ps = f->getComponent<eng::ParticleSystem>()) {
            if (on)
                ps->Play();
            else
                ps->Stop();
        }
    }
    if (eng::AudioSource* s = fireAudioSource.get(); s && s->isActiveAndEnabled()) {
        if (on && fireSound) {
            s->setClip(fireSound);
            s->setLoop(true);
            s->Play();
        } else if (!on) {
            s->Stop();
        }
    }
}

void flamethrower::extraUpdate() {
    // Running dry or reloading puts the flame out even with the trigger held.
    setBurning(eng::clock().time() < burnUntil_ && currentammo > 0 && !isreloading);
}

void flamethrower::stopEffects() {
    burnUntil_ = -1.0;
    setBurning(false);
}

} // namespace game
