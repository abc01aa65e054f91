#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace eng {

void AudioListener::setVolume(float volume) {
    AudioSystem::of(World::require()).setListenerVolume(volume);
}

float AudioListener::volume() {
    return AudioSystem::of(World::require()).listenerVolume();
}

void AudioListener::setPaused(bool paused) {
    AudioSystem::of(World::require()).setListenerPaused(paused);
}

bool AudioListener::paused() {
    return AudioSystem::of(World::require()).listenerPaused();
}

void AudioListener::OnEnable() {
    AudioSystem::of(World::require()).listenerEnabled();
}

void AudioListener::OnDisable() {
    // The World keeps its systems until every object is gone, so the system is still there.
    if (World* world = World::current())
        if (AudioSystem* system = world->system<AudioSystem>()) system->listenerDisabled();
}

} // namespace eng
