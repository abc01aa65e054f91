#pragma once
// On the dancing player model, beside its Animator. The dance animation calls ToSetWeapon()
// twice: first with the weapon in hand (the weapon goes on the back, one of the five dance
// tunes starts on the music source and fades in, the animator's "DanceID" picks the dance),
// then with the weapon on the back (back into the hand, the camera's last view, "rifleIdle",
// the music fades out). ShowVictoryTag() brings up the victory tag. Fades run on real time.
//
// The tunes play on musicSource, the dance's own source, when it is set (the level music on the
// audio manager is then stopped): the audio manager's music source is held at the saved music
// volume every half second, which would undo the fades. Without it they play on that source.

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace game {

class DancePlayerHandler : public eng::Component {
public:
    static constexpr int kDanceCount = 5;
    static constexpr int kFadeSteps = 8;
    static constexpr float kFadeInStep = 1.5f;  // seconds of real time between volume steps
    static constexpr float kFadeOutStep = 0.5f; // seconds of real time between volume steps
    static constexpr float kVolumeStep = 0.1f;

    eng::ObjectHandle handweapon, backDemoweapon;
    ClipList danceSFX; // one tune per dance
    int rnd = 0;       // the dance chosen
    eng::ObjectHandle victoryTagHolder;
    std::vector<eng::ObjectHandle> viewPoints;
    eng::ObjectHandle lastCam;
    eng::Handle<eng::AudioSource> musicSource;

    void ToSetWeapon();
    void ShowVictoryTag();

    // clang-format off
    ENG_COMPONENT(DancePlayerHandler, eng::Component,
        ENG_FIELDS(handweapon, backDemoweapon, danceSFX, rnd, victoryTagHolder, viewPoints, lastCam, musicSource),
        ENG_OPS(ToSetWeapon, ShowVictoryTag))
    // clang-format on

private:
    eng::AudioSource* music() const;
    eng::Sequence fadeMusic(float step, float every);
    void stopFade();

    eng::SequenceId fade_ = 0;
};

} // namespace game
