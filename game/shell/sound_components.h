#pragma once
// Small components that play sounds of their own or keep a source's volume in step with the
// saved settings.

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/reflect.h"

#include <vector>

namespace game {

// Keeps its object's audio source at the saved effects and/or music volume, re-read every
// half second so a settings change reaches it quickly.
class SoundHandlerWrapper : public eng::Component {
public:
    bool isSound = false;
    bool isMusic = false;

    void Start() override;
    void UpdateSoundVolume();

    ENG_COMPONENT(SoundHandlerWrapper, eng::Component, ENG_FIELDS(isSound, isMusic), ENG_OPS(UpdateSoundVolume))

private:
    eng::Handle<eng::AudioSource> source;
};

// Plays its own source first after duratin seconds, then every repeatTime seconds.
class PlayThisSound : public eng::Component {
public:
    float duratin = 0.f;
    float repeatTime = 1.f;

    void Awake() override;
    void Start() override;
    void PlaySource();

    ENG_COMPONENT(PlayThisSound, eng::Component, ENG_FIELDS(duratin, repeatTime), ENG_OPS(PlaySource))

private:
    eng::Handle<eng::AudioSource> audioSource;
};

// Plays one random clip of its list once, before its first frame.
class GenerateAudio : public eng::Component {
public:
    std::vector<eng::AssetRef<eng::AudioClip>> clips;

    void Awake() override;
    void Start() override;

    ENG_COMPONENT(GenerateAudio, eng::Component, ENG_FIELDS(clips))

private:
    eng::Handle<eng::AudioSource> source;
};

// A button sound that also un-freezes the game.
class DummyButtonClickSound : public eng::Component {
public:
    void PlaySound();
    ENG_COMPONENT(DummyButtonClickSound, eng::Component, ENG_OPS(PlaySound))
};

}  // namespace game
