/*
 * Charges one grenade per accepted throw and runs the launch as a timed sequence beside the
 * animation. Awake makes sure there is a clip player with a throw clip, which throwstuff uses to
 * refuse a second throw and duration uses for timing. The projectile comes from the object pool,
 * so release resets its motion before pushing it.
 */
#include "game/player/weapons/throwgrenade.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/player/weapons/weapon_clips.h"
#include "game/player/weapons/weaponselector.h"
#include "kits/shooter/object_pool.h"

namespace game {

namespace {
const eng::Name& throwAnim() {
    static const eng::Name name("throwAnim");
    return name;
}
} // namespace

void throwgrenade::Awake() {
    if (!myanimation) myanimation = getComponent<eng::ClipPlayer>();
    if (!myanimation) {
        eng::ClipPlayer* p = object().addComponent<eng::ClipPlayer>();
        p->playAutomatically = false;
        myanimation = p;
    }
    weaponclips::ensure(*myanimation, "throwAnim", weaponclips::Kind::Throw, throwTime,
                        transform().find("Model") != nullptr);
}

// A missing player or a clip of zero length falls back to throwTime, so callers never get 0 while
// throwTime is positive.
float throwgrenade::duration() const {
    const eng::ClipPlayer* p = myanimation.get();
    const float len = p ? p->length(throwAnim()) : 0.f;
    return len > 0.f ? len : throwTime;
}

void throwgrenade::throwstuff() {
    if (!player) {
        if (eng::SceneObject* named = eng::World::require().find("playerController"))
            player = named->handle();
        // The nearest ancestor carrying a weaponselector wins; the walk runs when no object named
        // "playerController" was found.
        for (eng::SceneObject* o = object().parent(); o && !player; o = o->parent())
            if (o->getComponent<weaponselector>()) player = o->handle();
        if (eng::SceneObject* p = player.get()) inventory = p->getComponent<weaponselector>();
    }
    if (!inventory)
        if (eng::SceneObject* p = player.get()) inventory = p->getComponent<weaponselector>();
    eng::ClipPlayer* anim = myanimation.get();
    weaponselector* inv = inventory.get();
    if ((anim && anim->isPlaying()) || !inv || inv->grenade < 1) return;
    // Charged before the wait, so the count drops at once although the projectile appears
    // ejectdelay seconds later.
    inv->grenade -= 1;
    startSequence(release());
    if (eng::AudioSource* s = myAudioSource.get(); s && throwSound && s->isActiveAndEnabled()) {
        s->setPitch(eng::random().range(0.9f, 1.f));
        s->PlayOneShot(throwSound);
    }
    if (anim) anim->play(throwAnim());
}

eng::Sequence throwgrenade::release() {
    co_await eng::WaitForSeconds(ejectdelay);
    lastLaunch = static_cast<float>(eng::clock().time());
    const eng::Transform& t = transform();
    eng::SceneObject* g =
        kit::ObjectPool::of(eng::World::require()).spawn(projectile, t.position(), t.rotation());
    if (!g) co_return;
    if (eng::Rigidbody* body = g->getComponent<eng::Rigidbody>()) {
        // A pooled body may still carry motion from its last flight. With throwforce 300 the push
        // is then 300 forward and 75 up, from rest.
        body->setVelocity(glm::vec3(0.f));
        body->setAngularVelocity(glm::vec3(0.f));
        body->AddRelativeForce(glm::vec3(0.f, throwforce * 0.25f, throwforce), eng::ForceMode::Force);
    }
}

} // namespace game
