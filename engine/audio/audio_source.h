#pragma once
// A sound emitter on an object: one main clip (Play, Stop, Pause, UnPause, optional loop) and
// any number of one-shots (PlayOneShot) on top of it.
//
// The playing source exists while the component is active and enabled: it is made in OnEnable
// and released in OnDisable, which stops whatever it plays; the settings below are kept, and a
// source with playOnAwake starts its clip again at each activation. Play and PlayOneShot on an
// inactive or disabled source do nothing but log a warning; the other calls do nothing.
//
// Setters push to the engine at once. Fields written directly (scene files, animation curves)
// reach the engine before the next operation on this source and at the end of every frame.
// Positions advance on real time by realDt * pitch (see AudioSystem).

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/reflect.h"

namespace eng {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1.f; // 0..1
    float pitch = 1.f;  // playback speed, 0..AudioEngine::kMaxPitch; 0 holds the clip
    bool loop = false;  // main clip only
    bool mute = false;  // keeps playing, not heard
    bool playOnAwake = true;

    // Changing the clip stops the main clip (one-shots go on).
    void setClip(AssetRef<AudioClip> newClip);
    void setClip(AudioClipRef newClip) { setClip(clipAsset(std::move(newClip))); }
    void setVolume(float value);
    void setPitch(float value);
    void setLoop(bool value);
    void setMute(bool value);

    // Starts the main clip from its beginning (restarts it when playing); one-shots go on.
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // Holds the main clip and the one-shots sounding now; UnPause continues them (Play restarts
    // the main clip and lets the held one-shots go on).
    void Pause();
    void UnPause();
    // Plays `oneShot` once at volume * volumeScale (0..1) alongside anything else; it is not cut
    // by later one-shots nor by Play, only by Stop or the source going away.
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.f);
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.f);

    // The main clip only: true while it plays and is not paused. One-shots do not count (see
    // isSounding and oneShotCount).
    bool isPlaying() const;
    // The main clip or any one-shot runs and is not paused (muted or not).
    bool isSounding() const;
    bool isPaused() const;
    uint32_t oneShotCount() const;
    // Position of the main clip in seconds of the clip; 0 while it does not play.
    float time() const;
    // Seeks the playing or paused main clip, clamped to its length.
    void setTime(float seconds);

    // The engine's source while active and enabled (null otherwise): tests and tools.
    AudioSourceId sourceId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Copies the fields to the engine (done by the system at the end of each frame).
    void pushFields();

    ENG_COMPONENT(AudioSource, Component, ENG_FIELDS(clip, volume, pitch, loop, mute, playOnAwake),
                  ENG_OPS(Play, Stop, Pause, UnPause))

private:
    // The engine while the source exists; the World keeps its systems until every object is gone.
    AudioEngine* live(const char* operation);
    void release();

    AudioEngine* engine_ = nullptr;
    AudioSourceId id_;
};

} // namespace eng
