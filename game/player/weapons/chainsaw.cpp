/*
 * Holding the trigger keeps pushing a cut-off time forward, and extraUpdate turns that time into
 * an on or off state for the blade and the sound. Putting the weapon away forces the off state.
 */
#include "game/player/weapons/chainsaw.h"

#include "engine/core/world.h"
#include "game/player/weapons/damage_volume.h"

namespace game {

void chainsaw::Awake() {
    genericShooter::Awake();
    if (!blade)
        if (eng::Transform* b = transform().find("Blade")) blade = b->object().handle();
    if (eng::SceneObject* b = blade.get())
        if (DamageVolume* v = b->getComponent<DamageVolume>()) {
            // Copied after the base Awake, which may have replaced the damage with the table's
            // value.
            v->damagePerSecond = damage;
            v->burning = false;
        }
    if (!idleSound) idleSound = readySound;
}

void chainsaw::fire() {
    // Input is handled after extraUpdate, so the 0.1 s margin has to bridge the gap to the next
    // frame's check.
    cutUntil_ = eng::clock().time() + 0.1;
}

void chainsaw::setCutting(bool on) {
    // Acts on changes only; otherwise the loop would restart every frame.
    if (cutting_ == on) return;
    cutting_ = on;
    if (eng::SceneObject* b = blade.get())
        if (DamageVolume* v = b->getComponent<DamageVolume>()) v->burning = on;
    if (eng::AudioSource* s = fireAudioSource.get(); s && s->isActiveAndEnabled()) {
        const Clip& sound = on ? fireSound : idleSound;
        if (sound) {
            s->setClip(sound);
            s->setLoop(true);
            s->Play();
        }
    }
}

void chainsaw::extraUpdate() {
    setCutting(eng::clock().time() < cutUntil_);
}

void chainsaw::stopEffects() {
    cutUntil_ = -1.0;
    setCutting(false);
    if (eng::AudioSource* s = fireAudioSource.get()) s->Stop();
}

} // namespace game
