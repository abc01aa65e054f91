#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace eng {
namespace {

AudioOutput& defaultOutputSlot() {
    static AudioOutput output = AudioOutput::Silent;
    return output;
}

} // namespace

void AudioSystem::setDefaultOutput(AudioOutput output) {
    defaultOutputSlot() = output;
}

AudioOutput AudioSystem::defaultOutput() {
    return defaultOutputSlot();
}

AudioSystem::AudioSystem(World& world) : world_(world), engine_(defaultOutputSlot()) {
    // Nobody hears anything until a listener turns up.
    engine_.setListenerEnabled(false);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::listenerEnabled() {
    ++activeListeners_;
    engine_.setListenerEnabled(true);
}

void AudioSystem::listenerDisabled() {
    if (activeListeners_ > 0) --activeListeners_;
    engine_.setListenerEnabled(activeListeners_ > 0);
}

void AudioSystem::setListenerPaused(bool paused) {
    userPaused_ = paused;
    applyPause();
}

void AudioSystem::applyPause() {
    engine_.setListenerPaused(userPaused_ || appPaused_);
}

void AudioSystem::frameBegin() {
    // The time since the last frame, which is how long the last voice list has been sounding.
    engine_.update(world_.clock().realDeltaTime());
}

void AudioSystem::syncSourceFields() {
    for (Component* c : world_.findAll(AudioSource::staticType()))
        if (c->isActiveAndEnabled()) static_cast<AudioSource*>(c)->pushFields();
}

void AudioSystem::frameEnd() {
    syncSourceFields();
    // Hand over what the frame started and stopped without moving time: new voices start at
    // their first sample.
    engine_.update(0.0f);
    if (activeListeners_ == 0 && !warnedNoListener_ && !engine_.voices().empty()) {
        warnedNoListener_ = true;
        logWarning("sounds are playing but no AudioListener is active and enabled, so nothing is heard");
    }
}

void AudioSystem::applicationPause(bool paused) {
    appPaused_ = paused;
    applyPause();
    // The app may stop running frames while paused: silence the device now.
    engine_.update(0.0f);
}

} // namespace eng
