#pragma once
// The rig's throwing arm. The gun in hand switches it on and sends "throwstuff": unless a throw
// is still playing, it takes one grenade from the carousel, plays "throwAnim" and, ejectdelay
// seconds later, spawns the projectile at its own pose and pushes it forward and a little up.
// The clip must outlast ejectdelay: the arm is switched off again after the clip's length.

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/core/templates.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/sound_handler_script.h"

#include <string>

namespace game {

class throwgrenade : public eng::Component {
public:
    float throwforce = 300.f; // newtons over one physics step, along the arm's forward axis
    float ejectdelay = 0.35f; // seconds from the start of the throw to the release
    float lastLaunch = 0.f;   // game time of the last release
    eng::TemplateRef projectile;
    Clip throwSound;
    eng::Handle<eng::AudioSource> myAudioSource;
    eng::ObjectHandle player;
    eng::Handle<weaponselector> inventory;
    eng::Handle<eng::ClipPlayer> myanimation;
    float throwTime = 0.8f; // length of "throwAnim" when the arm has no such clip

    void Awake() override;
    // Answer to the message "throwstuff".
    void throwstuff();
    // Seconds a throw takes (the length of "throwAnim").
    float duration() const;

    ENG_COMPONENT(throwgrenade, eng::Component,
                  ENG_FIELDS(throwforce, ejectdelay, lastLaunch, projectile, throwSound, myAudioSource,
                             player, inventory, myanimation, throwTime),
                  ENG_OPS(throwstuff))

private:
    eng::Sequence release();
};

} // namespace game
