/*
 * Drives audio sources and the audio manager from small scene components: sources are looked up
 * once and kept as handles, and each use checks the handle, so an object without a source stays
 * silent.
 */
#include "game/shell/sound_components.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void SoundHandlerWrapper::Start() {
    source = eng::Handle<eng::AudioSource>(getComponent<eng::AudioSource>());
    // Sets the volume at once instead of leaving it to the timer.
    UpdateSoundVolume();
    invokeRepeating("UpdateSoundVolume", 0.f, 0.5f);
}

void SoundHandlerWrapper::UpdateSoundVolume() {
    eng::AudioSource* s = source.get();
    if (!s) return;
    eng::SettingsStore& store = eng::prefs();
    if (isSound) s->setVolume(store.getFloat(keys::kSound));
    // With both flags set, the music volume is written last and is the one that stays.
    if (isMusic) s->setVolume(store.getFloat(keys::kMusic));
}

void PlayThisSound::Awake() { audioSource = eng::Handle<eng::AudioSource>(getComponent<eng::AudioSource>()); }
void PlayThisSound::Start() { invokeRepeating("PlaySource", duratin, repeatTime); }
void PlayThisSound::PlaySource() {
    if (eng::AudioSource* s = audioSource.get()) s->Play();
}

void GenerateAudio::Awake() { source = eng::Handle<eng::AudioSource>(getComponent<eng::AudioSource>()); }
void GenerateAudio::Start() {
    eng::AudioSource* s = source.get();
    if (!s || clips.empty()) return;
    const auto& clip = clips[static_cast<size_t>(eng::random().range(0, static_cast<int>(clips.size())))];
    // The drawn list element may itself be empty.
    if (clip) s->PlayOneShot(clip, 1.f);
}

void DummyButtonClickSound::PlaySound() {
    // Comes before the manager check, so the game resumes even when no sound can play.
    eng::World::require().clock().setTimeScale(1.f);
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->BtnClickSFX(0);
}

}  // namespace game
