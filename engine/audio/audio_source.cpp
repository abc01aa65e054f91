/*
 * Ties a component's settings to a playing source in the engine. Enabling creates that source and
 * disabling releases it, while the settings stay in the component. Playback calls go through
 * live(), which first copies the fields over; state queries ask the engine directly and push
 * nothing.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace eng {

void AudioSource::OnEnable() {
    AudioSystem& system = AudioSystem::of(World::require());
    engine_ = &system.engine();
    id_ = engine_->createSource(serial());
    if (!id_) return; // all sources in use (logged by the engine)
    pushFields();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    release();
}

void AudioSource::OnDestroy() {
    release();
}

// Can run twice, on disable and again on destroy: the first call clears the handle and pointer, so
// the second finds nothing to destroy.
void AudioSource::release() {
    if (engine_ && id_) engine_->destroySource(id_);
    id_ = {};
    engine_ = nullptr;
}

void AudioSource::pushFields() {
    if (!engine_ || !id_) return;
    engine_->setClip(id_, clip.shared());
    engine_->setVolume(id_, volume);
    engine_->setPitch(id_, pitch);
    engine_->setLoop(id_, loop);
    engine_->setMute(id_, mute);
}

AudioEngine* AudioSource::live(const char* operation) {
    if (engine_ && id_) {
        pushFields();
        return engine_;
    }
    // A null engine pointer means disabled or inactive. An engine without a handle means creation
    // failed, which the engine has already logged, so no second warning is given.
    if (operation && !engine_)
        logWarning("AudioSource on '", object().path(), "': cannot ", operation,
                   " while the source is disabled or its object inactive");
    return nullptr;
}

// --- settings ---

void AudioSource::setClip(AssetRef<AudioClip> newClip) {
    clip = std::move(newClip);
    if (engine_ && id_) engine_->setClip(id_, clip.shared());
}

void AudioSource::setVolume(float value) {
    // The field keeps the value as given, ready to be pushed at the next enable; the engine clamps
    // its own copy, so 2 stays 2 here but plays as 1.
    volume = value;
    if (engine_ && id_) engine_->setVolume(id_, volume);
}

void AudioSource::setPitch(float value) {
    pitch = value;
    if (engine_ && id_) engine_->setPitch(id_, pitch);
}

void AudioSource::setLoop(bool value) {
    loop = value;
    if (engine_ && id_) engine_->setLoop(id_, loop);
}

void AudioSource::setMute(bool value) {
    mute = value;
    if (engine_ && id_) engine_->setMute(id_, mute);
}

// --- playback ---

void AudioSource::Play() {
    if (AudioEngine* e = live("play")) e->play(id_);
}

void AudioSource::Stop() {
    if (AudioEngine* e = live(nullptr)) e->stop(id_);
}

void AudioSource::Pause() {
    if (AudioEngine* e = live(nullptr)) e->pause(id_);
}

void AudioSource::UnPause() {
    if (AudioEngine* e = live(nullptr)) e->unpause(id_);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    PlayOneShot(oneShot.shared(), volumeScale);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    // Comes before the clip check, so a disabled source given no clip logs one warning, about
    // being disabled.
    AudioEngine* e = live("play a one-shot");
    if (!e) return;
    if (!oneShot) {
        logWarning("AudioSource on '", object().path(), "': PlayOneShot without a clip");
        return;
    }
    e->playOneShot(id_, std::move(oneShot), volumeScale);
}

// --- state ---

bool AudioSource::isPlaying() const {
    // The names cross over: this asks for the main clip alone, while isSounding() uses the
    // engine's isPlaying(), which counts one-shots too.
    return engine_ && engine_->isClipPlaying(id_);
}

bool AudioSource::isSounding() const {
    return engine_ && engine_->isPlaying(id_);
}

bool AudioSource::isPaused() const {
    return engine_ && engine_->isPaused(id_);
}

uint32_t AudioSource::oneShotCount() const {
    return engine_ ? engine_->oneShotCount(id_) : 0;
}

float AudioSource::time() const {
    return engine_ ? static_cast<float>(engine_->time(id_)) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (AudioEngine* e = live(nullptr)) e->setTime(id_, seconds);
}

} // namespace eng
