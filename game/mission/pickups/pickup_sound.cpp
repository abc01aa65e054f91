/*
 * Plays sounds on throwaway objects of their own, so a pickup can be hidden or destroyed right
 * after asking for one, and finds the audio manager for callers.
 */
#include "game/mission/pickups/pickup_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game::pickup_sound {

namespace {
constexpr float kSourceLifetime = 4.f; // seconds; longer than any pickup or blast sound
}

void playAt(const Clip& clip, glm::vec3 position, float volume) {
    eng::World* w = eng::World::current();
    if (!clip || !w) return;
    eng::SceneObject* o = w->createObject("OneShotAudio");
    o->transform().setPosition(position);
    auto* source = o->addComponent<eng::AudioSource>();
    // The clip is handed over by the PlayOneShot call, so the source must not start by itself as
    // well.
    source->playOnAwake = false;
    source->PlayOneShot(clip, volume);
    w->destroy(o, kSourceLifetime);
}

SoundHandlerScript* audioManager() {
    // The registered instance is tried first; the scene search covers the time when none is
    // registered.
    if (SoundHandlerScript* s = SoundHandlerScript::Insatnce.get()) return s;
    eng::World* w = eng::World::current();
    return w ? w->findFirst<SoundHandlerScript>() : nullptr;
}

} // namespace game::pickup_sound
