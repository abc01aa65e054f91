/*
 * Holds the playback state of all sources and one-shots and hands the backend a new voice list on
 * each update. Both kinds live in pools sized at construction, with stacks of free slots beside
 * them. Callers hold ids made of a slot and a generation, so calls with a stale id do nothing or
 * return a default. Play calls and setters only change state; update() advances positions, drops
 * finished voices and ends in publish(). A new serial number marks a voice that started or jumped.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/audio_log.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {
namespace {

// fmax returns its other argument when one is NaN, which std::clamp does not do. 1.5 becomes 1.
float clampUnit(float v) {
    return std::fmin(std::fmax(v, 0.0f), 1.0f);
} // NaN -> 0

// Falls back to the silent backend when no device opens, so the result is not null. The voice
// count passed to the device is the sum of both pools, the most publish() can list.
std::unique_ptr<AudioBackend> openBackend(AudioOutput output, const AudioEngineConfig& config) {
    if (output == AudioOutput::Device) {
        std::string error;
        if (auto device = SdlAudioBackend::open(config.device, config.maxSources + config.maxOneShots, error))
            return device;
        audioLog("no audio device (" + error + "); running silent");
    }
    return std::make_unique<SilentAudioBackend>();
}

// clip() returns a reference, so for an invalid id it needs an empty clip that outlives the call.
const AudioClipRef kNoClip;

} // namespace

AudioEngine::AudioEngine(AudioOutput output, AudioEngineConfig config)
    : AudioEngine(openBackend(output, config), config) {}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend, AudioEngineConfig config)
    : config_(config), backend_(std::move(backend)), sources_(config.maxSources),
      oneShots_(config.maxOneShots) {
    // A null backend is replaced here because publish() and the destructor use backend_ without a
    // check.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    freeSources_.reserve(config_.maxSources);
    // Pushed from the highest index down, so pop_back() hands out slot 0 first: three sources are
    // pushed as 2, 1, 0. The test runs before the decrement, so a pool of size 0 is skipped.
    for (uint32_t i = config_.maxSources; i-- > 0;)
        freeSources_.push_back(i);
    freeOneShots_.reserve(config_.maxOneShots);
    for (uint32_t i = config_.maxOneShots; i-- > 0;)
        freeOneShots_.push_back(i);
    mixList_.reserve(voiceSlotCount());
}

AudioEngine::~AudioEngine() {
    // Silence the device before the clips go.
    mixList_.clear();
    backend_->submit(mixList_);
}

// --- sources ---

AudioEngine::Source* AudioEngine::find(AudioSourceId id) {
    return const_cast<Source*>(static_cast<const AudioEngine*>(this)->find(id));
}

const AudioEngine::Source* AudioEngine::find(AudioSourceId id) const {
    // Ids store the slot plus one, which leaves index 0 for the empty id.
    if (id.index == 0 || id.index > sources_.size()) return nullptr;
    const Source& s = sources_[id.index - 1];
    // A destroyed slot fails on alive, a reused one on generation: an id with generation 4 no
    // longer matches once the slot is at 5.
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

// The index is a pointer distance, so source must be an element of sources_ and not a copy.
uint32_t AudioEngine::slotOf(const Source& source) const {
    return static_cast<uint32_t>(&source - sources_.data());
}

AudioSourceId AudioEngine::createSource(uint64_t userId) {
    if (freeSources_.empty()) {
        audioLog("all " + std::to_string(config_.maxSources) +
                 " audio sources are in use; source not created");
        return {};
    }
    const uint32_t slot = freeSources_.back();
    freeSources_.pop_back();
    Source& s = sources_[slot];
    // Carried over the reset below; a default generation could make old ids match again.
    const uint32_t generation = s.generation;
    s = Source{};
    s.generation = generation;
    s.alive = true;
    s.userId = userId;
    ++liveSources_;
    return {slot + 1, generation};
}

void AudioEngine::destroySource(AudioSourceId id) {
    Source* s = find(id);
    if (!s) return;
    const uint32_t slot = slotOf(*s);
    // Must come before the reset, because releasing a one-shot lowers this source's count. Voices
    // left behind would also pass to the next source in this slot.
    stopOneShotsOf(slot);
    // The new generation makes ids already handed out stale, and skips 0 when the counter wraps.
    const uint32_t generation = s->generation + 1 == 0 ? 1 : s->generation + 1;
    *s = Source{};
    s->generation = generation;
    freeSources_.push_back(slot);
    --liveSources_;
}

bool AudioEngine::isValid(AudioSourceId id) const {
    return find(id) != nullptr;
}

uint64_t AudioEngine::userId(AudioSourceId id) const {
    const Source* s = find(id);
    return s ? s->userId : 0;
}

void AudioEngine::setClip(AudioSourceId id, AudioClipRef clip) {
    Source* s = find(id);
    // Setting the same clip again leaves playback alone. A different one, null included, ends the
    // main voice but not the one-shots.
    if (!s || s->clip == clip) return;
    s->main = Voice{};
    s->clip = std::move(clip);
}

const AudioClipRef& AudioEngine::clip(AudioSourceId id) const {
    const Source* s = find(id);
    return s ? s->clip : kNoClip;
}

void AudioEngine::setVolume(AudioSourceId id, float volume) {
    if (Source* s = find(id)) s->volume = clampUnit(volume);
}

float AudioEngine::volume(AudioSourceId id) const {
    const Source* s = find(id);
    return s ? s->volume : 0.0f;
}

void AudioEngine::setPitch(AudioSourceId id, float pitch) {
    // NaN becomes 0. At pitch 0 a voice keeps its position and still counts as playing.
    if (Source* s = find(id)) s->pitch = std::fmin(std::fmax(pitch, 0.0f), kMaxPitch);
}

float AudioEngine::pitch(AudioSourceId id) const {
    const Source* s = find(id);
    return s ? s->pitch : 1.0f;
}

void AudioEngine::setLoop(AudioSourceId id, bool loop) {
    if (Source* s = find(id)) s->loop = loop;
}

bool AudioEngine::loop(AudioSourceId id) const {
    const Source* s = find(id);
    return s && s->loop;
}

void AudioEngine::setMute(AudioSourceId id, bool mute) {
    if (Source* s = find(id)) s->mute = mute;
}

bool AudioEngine::mute(AudioSourceId id) const {
    const Source* s = find(id);
    return s && s->mute;
}

// --- playback ---

void AudioEngine::startVoice(Voice& voice, const AudioClipRef& clip) {
    voice.clip = clip;
    voice.position = 0.0;
    // Tells the renderer that this is a new start, even if slot and clip are the same as before.
    voice.serial = nextSerial_++;
    voice.active = true;
    voice.paused = false;
}

// Restarts from 0 even if the clip is already playing or paused, and also resumes the source's
// paused one-shots.
void AudioEngine::play(AudioSourceId id) {
    Source* s = find(id);
    if (!s || !s->clip) return;
    startVoice(s->main, s->clip);
    const uint32_t slot = slotOf(*s);
    for (Voice& v : oneShots_)
        if (v.active && v.source == slot) v.paused = false;
}

void AudioEngine::stop(AudioSourceId id) {
    Source* s = find(id);
    if (!s) return;
    s->main = Voice{};
    stopOneShotsOf(slotOf(*s));
}

void AudioEngine::pause(AudioSourceId id) {
    Source* s = find(id);
    if (!s) return;
    // Only an active voice is marked, so pausing an idle source has no effect on a later play().
    if (s->main.active) s->main.paused = true;
    const uint32_t slot = slotOf(*s);
    for (Voice& v : oneShots_)
        if (v.active && v.source == slot) v.paused = true;
}

void AudioEngine::unpause(AudioSourceId id) {
    Source* s = find(id);
    if (!s) return;
    s->main.paused = false;
    const uint32_t slot = slotOf(*s);
    for (Voice& v : oneShots_)
        if (v.active && v.source == slot) v.paused = false;
}

// The one-shot keeps its own clip but follows its source's pitch, volume and mute while it plays.
// Returns false for a stale id, a null clip or a full pool.
bool AudioEngine::playOneShot(AudioSourceId id, AudioClipRef clip, float volumeScale) {
    Source* s = find(id);
    if (!s || !clip) return false;
    if (freeOneShots_.empty()) {
        if (droppedOneShots_++ == 0)
            audioLog("all " + std::to_string(config_.maxOneShots) +
                     " one-shot voices are busy; new one-shots are dropped (logged once)");
        return false;
    }
    const uint32_t index = freeOneShots_.back();
    freeOneShots_.pop_back();
    Voice& v = oneShots_[index];
    startVoice(v, clip);
    v.volumeScale = clampUnit(volumeScale);
    v.source = slotOf(*s);
    ++s->oneShots;
    return true;
}

// The index must belong to an active one-shot, since a second release would lower the count and
// push the slot twice. The count is lowered first because the reset wipes v.source.
void AudioEngine::releaseOneShot(uint32_t index) {
    Voice& v = oneShots_[index];
    --sources_[v.source].oneShots;
    v = Voice{};
    freeOneShots_.push_back(index);
}

void AudioEngine::stopOneShotsOf(uint32_t sourceSlot) {
    if (sources_[sourceSlot].oneShots == 0) return;
    for (uint32_t i = 0; i < oneShots_.size(); ++i)
        if (oneShots_[i].active && oneShots_[i].source == sourceSlot) releaseOneShot(i);
}

bool AudioEngine::isPlaying(AudioSourceId id) const {
    const Source* s = find(id);
    if (!s) return false;
    if (s->main.active && !s->main.paused) return true;
    // The per-source count spares a scan of the whole pool when there is nothing to find.
    if (s->oneShots == 0) return false;
    const uint32_t slot = slotOf(*s);
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [slot](const Voice& v) { return v.active && !v.paused && v.source == slot; });
}

bool AudioEngine::isClipPlaying(AudioSourceId id) const {
    const Source* s = find(id);
    return s && s->main.active && !s->main.paused;
}

bool AudioEngine::isPaused(AudioSourceId id) const {
    const Source* s = find(id);
    return s && s->main.active && s->main.paused;
}

uint32_t AudioEngine::oneShotCount(AudioSourceId id) const {
    const Source* s = find(id);
    return s ? s->oneShots : 0;
}

double AudioEngine::time(AudioSourceId id) const {
    const Source* s = find(id);
    return s && s->main.active ? s->main.position : 0.0;
}

void AudioEngine::setTime(AudioSourceId id, double seconds) {
    Source* s = find(id);
    if (!s || !s->main.active) return;
    const double length = s->main.clip->length();
    // On a 2-second clip, 5 becomes 2, and the next update that advances the voice ends or loops
    // it. NaN and infinity go to 0.
    s->main.position = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    s->main.serial = nextSerial_++; // the renderer jumps instead of continuing
}

// --- listener ---

void AudioEngine::setListenerVolume(float volume) {
    listenerVolume_ = clampUnit(volume);
}
void AudioEngine::setListenerEnabled(bool enabled) {
    listenerEnabled_ = enabled;
}
void AudioEngine::setListenerPaused(bool paused) {
    listenerPaused_ = paused;
}

// --- frame ---

void AudioEngine::update(float realDt) {
    // Negative, NaN and infinite frame times count as 0: nothing advances, but the voice list is
    // still published.
    const double dt = std::isfinite(realDt) && realDt > 0.0f ? realDt : 0.0;
    if (!listenerPaused_ && dt > 0.0) {
        for (Source& s : sources_) {
            Voice& v = s.main;
            if (!s.alive || !v.active || v.paused) continue;
            // Positions are in seconds of the clip, so 0.5 s at pitch 2 moves 1 s ahead.
            v.position += dt * s.pitch;
            const double length = v.clip->length();
            if (v.position < length) continue;
            // The overshoot is kept: in a 2-second loop, position 4.5 becomes 0.5. The serial
            // stays the same, as this is no jump.
            if (s.loop)
                v.position = std::fmod(v.position, length);
            else
                v = Voice{};
        }
        // One-shots ignore the source's loop flag and give their slot back at the end. The pool
        // does not change size, so releasing inside the loop is fine.
        for (uint32_t i = 0; i < oneShots_.size(); ++i) {
            Voice& v = oneShots_[i];
            if (!v.active || v.paused) continue;
            v.position += dt * sources_[v.source].pitch;
            if (v.position >= v.clip->length()) releaseOneShot(i);
        }
    }
    publish();
}

float AudioEngine::gainOf(const Source& source, float scale) const {
    // A muted voice stays in the list with gain 0 and its position still advances, so it is in the
    // right place when unmuted.
    if (source.mute || !listenerEnabled_) return 0.0f;
    return source.volume * scale * listenerVolume_;
}

void AudioEngine::publish() {
    mixList_.clear();
    // With the listener paused, an empty list is submitted; update() holds the positions
    // meanwhile.
    if (!listenerPaused_) {
        for (uint32_t slot = 0; slot < sources_.size(); ++slot) {
            const Source& s = sources_[slot];
            const Voice& v = s.main;
            if (!s.alive || !v.active || v.paused) continue;
            // The mixer gets the position in frames: 0.5 s at 48000 Hz is frame 24000.
            mixList_.push_back(MixVoice{slot, v.serial, v.clip, v.position * v.clip->frequency(), s.pitch,
                                        gainOf(s, 1.0f), s.loop});
        }
        for (uint32_t i = 0; i < oneShots_.size(); ++i) {
            const Voice& v = oneShots_[i];
            if (!v.active || v.paused) continue;
            const Source& s = sources_[v.source];
            // One-shot slots are numbered after the sources: with 32 sources, one-shot 3 becomes
            // 35, so the two pools do not share a number.
            mixList_.push_back(MixVoice{config_.maxSources + i, v.serial, v.clip,
                                        v.position * v.clip->frequency(), s.pitch, gainOf(s, v.volumeScale),
                                        false});
        }
    }
    backend_->submit(mixList_);
}

} // namespace eng
