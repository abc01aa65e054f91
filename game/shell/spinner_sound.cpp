/*
 * Plays the coin cue on contact with the wheel, whether the colliders report a collision or a
 * trigger, through one shared tag check.
 */
#include "game/shell/spinner_sound.h"

#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/collision_2d.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void SpinnerSound::touched(const eng::SceneObject& other) {
    if (!other.compareTag("Wheel")) return;
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->CoinsAdOnSFX();
}

void SpinnerSound::OnCollisionEnter2D(const eng::Collision2D& c) {
    // The collision holds its object by handle, which may be empty.
    if (const eng::SceneObject* o = c.gameObject.get()) touched(*o);
}

void SpinnerSound::OnTriggerEnter2D(eng::Collider2D& other) { touched(other.object()); }

}  // namespace game
