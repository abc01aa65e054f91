/*
 * Plays a strike clip at once and lands the hit later from a sequence. Awake() first fills in
 * whatever was left unset: the clip player, the strike clip and the firer.
 */
#include "game/player/weapons/melee_bash.h"

#include "engine/core/world.h"
#include "game/player/weapons/raycastfire.h"
#include "game/player/weapons/weapon_clips.h"

namespace game {

void MeleeBash::Awake() {
    if (!myanimation) myanimation = getComponent<eng::ClipPlayer>();
    if (!myanimation) {
        eng::ClipPlayer* p = object().addComponent<eng::ClipPlayer>();
        p->playAutomatically = false;
        myanimation = p;
    }
    weaponclips::ensure(*myanimation, strikeAnim, weaponclips::Kind::Strike, strikeTime,
                        transform().find("Model") != nullptr);
    if (!firer) {
        // Climbing to the topmost parent lets the search cover the whole hierarchy this object
        // belongs to; the world is searched only when that finds no firer.
        eng::SceneObject* root = &object();
        while (root->parent())
            root = root->parent();
        firer = root->getComponentInChildren<raycastfire>(true);
        if (!firer) firer = eng::World::require().findFirst<raycastfire>();
    }
}

float MeleeBash::duration() const {
    const eng::ClipPlayer* p = myanimation.get();
    const float len = p ? p->length(eng::Name(strikeAnim)) : 0.f;
    // With no player or a zero-length clip, strikeTime stands in.
    return len > 0.f ? len : strikeTime;
}

void MeleeBash::melee() {
    if (eng::ClipPlayer* p = myanimation.get()) p->play(eng::Name(strikeAnim));
    if (eng::AudioSource* s = myAudioSource.get(); s && swingSound && s->isActiveAndEnabled())
        s->PlayOneShot(swingSound);
    startSequence(strike());
}

eng::Sequence MeleeBash::strike() {
    co_await eng::WaitForSeconds(strikeDelay);
    // The handle is read after the wait, so a firer lost during the delay means no strike.
    if (raycastfire* f = firer.get()) f->fireMelee();
}

} // namespace game
