#pragma once
// The rig's melee arm: an object the gun in hand switches on for a bash (the melee button, or
// Fire1 on an empty gun) and sends "melee". It plays its strike clip and strikes through the
// rig's raycastfire part-way through; the gun puts itself away for duration().

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "game/player/weapons/raycastfire.h"
#include "game/shell/sound_handler_script.h"

#include <string>

namespace game {

class MeleeBash : public eng::Component {
public:
    float strikeDelay = 0.15f; // seconds from the start of the swing to the strike
    float strikeTime = 0.45f;  // length of the swing when there is no clip
    std::string strikeAnim = "strike";
    eng::Handle<eng::ClipPlayer> myanimation;
    eng::Handle<raycastfire> firer; // default: the rig's firer
    eng::Handle<eng::AudioSource> myAudioSource;
    Clip swingSound;

    void Awake() override;
    // Answer to the message "melee".
    void melee();
    // Seconds the bash takes (its clip's length).
    float duration() const;

    ENG_COMPONENT(MeleeBash, eng::Component,
                  ENG_FIELDS(strikeDelay, strikeTime, strikeAnim, myanimation, firer, myAudioSource,
                             swingSound),
                  ENG_OPS(melee))

private:
    eng::Sequence strike();
};

} // namespace game
