/*
 * Each shot flips the side, clears both flashes, lights the one for this side and points the firer
 * at the matching muzzle before it fires. The flash timer is the base class's, which ends either
 * flash through the overridden hide.
 */
#include "game/player/weapons/akimbo_shooter.h"

#include "engine/core/random.h"
#include "game/player/weapons/raycastfire.h"

#include <utility>

namespace game {

void akimboShooter::Awake() {
    genericShooter::Awake();
    if (!muzzleflash2)
        if (eng::SceneObject* m = muzzle2.get())
            if (eng::Transform* f = m->transform().find("Flash")) muzzleflash2 = f->object().handle();
    if (eng::SceneObject* f = muzzleflash2.get()) f->transform().setLocalScale(glm::vec3(0.f));
}

void akimboShooter::shoot() {
    // Without a second muzzle this stays false, so both turns fire from the first one.
    const bool left = leftNext && muzzle2;
    leftNext = !leftNext;
    hideMuzzleFlash(); // one flash at a time
    if (left)
        flashAt(muzzleflash2.get());
    else
        flashthemuzzle();
    if (raycastfire* f = firer()) {
        f->currentmuzzle = left ? muzzle2 : muzzle;
        f->fire();
    }
}

void akimboShooter::hideMuzzleFlash() {
    // The base also resets the flash timer, so both flashes must be hidden in the same call.
    genericShooter::hideMuzzleFlash();
    if (eng::SceneObject* f = muzzleflash2.get()) f->transform().setLocalScale(glm::vec3(0.f));
}

void akimboShooter::playShotSound() {
    if (eng::AudioSource* s = fireAudioSource.get(); s && fireSound && s->isActiveAndEnabled()) {
        s->setPitch(eng::random().range(0.9f, 1.f));
        s->PlayOneShot(fireSound);
    }
}

} // namespace game
