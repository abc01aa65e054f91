#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_mixer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace eng {

// Small value handle of a source: slot + 1 and a generation, so a handle kept after
// destroySource() is detected (isValid() false) instead of reaching a recycled slot.
struct AudioSourceId {
    uint32_t index = 0; // 0 = null
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(AudioSourceId, AudioSourceId) = default;
};

struct AudioEngineConfig {
    uint32_t maxSources = 256;
    uint32_t maxOneShots = 128; // one-shots sounding at once over all sources
    AudioDeviceConfig device;
};

enum class AudioOutput {
    Silent, // no device: tests, tools, --headless
    Device, // the default sound device; falls back to Silent (one log line) when it cannot open
};

// All playback state: sources, their voices and the listener. Time only moves in update(), so
// what is playing is a function of the calls made and the times passed in, whatever the backend.
//
// A source has one main clip (play/stop/pause, optional loop) and any number of one-shots
// (playOneShot) that run to their end unless the source is stopped or destroyed; starting a
// one-shot or calling play() never cuts another one-shot. Positions advance by
// realDt * pitch, so a non-looping clip at pitch 2 ends after half its length. Audio runs on real
// time: the game's time scale does not slow it.
//
// Setters on a stale or null handle are ignored and getters return defaults. Changes reach the
// device at the next update().
class AudioEngine {
public:
    static constexpr float kMaxPitch = 3.0f;

    explicit AudioEngine(AudioOutput output, AudioEngineConfig config = {});
    // With a backend of the caller's (tests, tools).
    AudioEngine(std::unique_ptr<AudioBackend> backend, AudioEngineConfig config = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    const AudioBackend& backend() const { return *backend_; }
    const AudioEngineConfig& config() const { return config_; }
    // Voice slots a VoiceMixer fed from voices() needs: maxSources + maxOneShots.
    uint32_t voiceSlotCount() const { return config_.maxSources + config_.maxOneShots; }

    // --- sources ---
    // `userId` is handed back by userId() so a component layer can map sources to components.
    // Returns a null handle (and logs) when all maxSources are in use.
    AudioSourceId createSource(uint64_t userId = 0);
    // Stops everything the source plays. Ignored for stale handles.
    void destroySource(AudioSourceId id);
    bool isValid(AudioSourceId id) const;
    uint64_t userId(AudioSourceId id) const;
    uint32_t sourceCount() const { return liveSources_; }

    // Changing the clip stops the main clip (one-shots go on) and rewinds it.
    void setClip(AudioSourceId id, AudioClipRef clip);
    const AudioClipRef& clip(AudioSourceId id) const;
    void setVolume(AudioSourceId id, float volume); // clamped to 0..1; default 1
    float volume(AudioSourceId id) const;
    void setPitch(AudioSourceId id, float pitch); // clamped to 0..kMaxPitch; default 1; 0 holds
    float pitch(AudioSourceId id) const;
    void setLoop(AudioSourceId id, bool loop); // applies to the main clip only
    bool loop(AudioSourceId id) const;
    // Muted sources keep playing (time moves on) but are not heard; volume is kept.
    void setMute(AudioSourceId id, bool mute);
    bool mute(AudioSourceId id) const;

    // Starts the main clip from the beginning (restarts it if playing, resumes nothing else).
    // Does nothing without a clip. One-shots of the source are not touched.
    void play(AudioSourceId id);
    // Stops the main clip and every one-shot of the source; time returns to 0.
    void stop(AudioSourceId id);
    // Holds the main clip and the one-shots sounding now; unpause() or play() continues them.
    // One-shots started while paused play at once.
    void pause(AudioSourceId id);
    void unpause(AudioSourceId id);
    // Plays `clip` once through the source at volume * volumeScale (scale clamped to 0..1),
    // pitch and mute of the source, alongside anything else. Returns false when nothing was
    // started (no clip, stale handle, or all maxOneShots busy: the new one is dropped, the
    // sounding ones are never cut).
    bool playOneShot(AudioSourceId id, AudioClipRef clip, float volumeScale = 1.0f);

    // True while the main clip or a one-shot of the source runs and is not paused.
    bool isPlaying(AudioSourceId id) const;
    // The main clip alone.
    bool isClipPlaying(AudioSourceId id) const;
    bool isPaused(AudioSourceId id) const;
    uint32_t oneShotCount(AudioSourceId id) const;
    // Position of the main clip in seconds of the clip (0 when it does not play).
    double time(AudioSourceId id) const;
    // Seeks the playing or paused main clip; clamped to 0..length. Ignored when it does not play.
    void setTime(AudioSourceId id, double seconds);

    // --- listener ---
    void setListenerVolume(float volume); // 0..1, scales everything; default 1
    float listenerVolume() const { return listenerVolume_; }
    // A disabled listener hears nothing while sources keep playing (a disabled ear).
    void setListenerEnabled(bool enabled);
    bool listenerEnabled() const { return listenerEnabled_; }
    // A paused listener freezes every source where it is and hears nothing; sources keep
    // their playing state and continue when the pause ends.
    void setListenerPaused(bool paused);
    bool listenerPaused() const { return listenerPaused_; }

    // --- frame ---
    // Advances every voice by realDt seconds (negative or non-finite counts as 0), ends
    // non-looping clips that ran out, then hands the sounding voices to the backend.
    void update(float realDt);
    // The voice list handed to the backend by the last update(); a VoiceMixer renders it.
    std::span<const MixVoice> voices() const { return mixList_; }
    // One-shots dropped because maxOneShots were sounding.
    uint64_t droppedOneShots() const { return droppedOneShots_; }

private:
    struct Voice {
        AudioClipRef clip;
        double position = 0.0; // seconds into the clip
        uint64_t serial = 0;
        float volumeScale = 1.0f;
        uint32_t source = 0; // owning source slot (one-shots)
        bool active = false;
        bool paused = false;
    };
    struct Source {
        uint32_t generation = 1;
        bool alive = false;
        uint64_t userId = 0;
        AudioClipRef clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        Voice main;
        uint32_t oneShots = 0;
    };

    Source* find(AudioSourceId id);
    const Source* find(AudioSourceId id) const;
    uint32_t slotOf(const Source& source) const;
    void startVoice(Voice& voice, const AudioClipRef& clip);
    void releaseOneShot(uint32_t index);
    void stopOneShotsOf(uint32_t sourceSlot);
    float gainOf(const Source& source, float scale) const;
    void publish();

    AudioEngineConfig config_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Source> sources_;
    std::vector<uint32_t> freeSources_;
    std::vector<Voice> oneShots_;
    std::vector<uint32_t> freeOneShots_;
    std::vector<MixVoice> mixList_;
    uint32_t liveSources_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t droppedOneShots_ = 0;
    float listenerVolume_ = 1.0f;
    bool listenerEnabled_ = true;
    bool listenerPaused_ = false;
};

} // namespace eng
