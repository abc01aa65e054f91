/*
 * Swaps the dancer between weapon in hand and weapon on the back, with music that fades in and out
 * to match. Whether handweapon is shown is the only record of which half is due, so anything else
 * that toggles it changes what the next call does. Each call ends the running fade before it
 * starts its own, whose id is kept in fade_.
 */
#include "game/mission/results/dance_player_handler.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/mission/results/player_dance_manager_script.h"
#include "game/mission/results/result_steps.h"

#include <algorithm>

namespace game {

namespace {

const eng::Name kDanceId("DanceID");
const eng::Name kRifleIdle("rifleIdle");

eng::AudioSource* levelMusic() {
    SoundHandlerScript* s = SoundHandlerScript::Insatnce.get();
    return s ? s->bgSource.get() : nullptr;
}

bool isShown(const eng::ObjectHandle& h) {
    const eng::SceneObject* o = h.get();
    return o && o->activeSelf();
}

} // namespace

void DancePlayerHandler::ToSetWeapon() {
    eng::Animator* animator = object().getComponent<eng::Animator>();
    // Each fade takes the music over from the one before, so a dance shorter than the fade-in
    // does not have the two fight over the volume.
    stopFade();
    // An unset or destroyed handweapon counts as not shown and leads to the closing half.
    if (isShown(handweapon)) {
        results::setActive(handweapon, false);
        results::setActive(backDemoweapon, true);
        rnd = eng::random().range(0, kDanceCount);
        eng::AudioSource* music = this->music();
        // When both are the same source it is left to the block below, which stops it and gives it
        // the new tune.
        if (eng::AudioSource* level = levelMusic(); level && level != music) level->Stop();
        if (music) {
            music->Stop();
            music->setVolume(0.f);
            // With fewer tunes than dances, a dance past the end of the list runs in silence.
            if (rnd < static_cast<int>(danceSFX.size())) {
                music->setClip(danceSFX[static_cast<size_t>(rnd)]);
                music->Play();
            }
            music->setVolume(kVolumeStep);
        }
        if (animator) animator->SetInteger(kDanceId, rnd);
        // From 0.1, eight steps of 0.1 reach about 0.9 after 8 x 1.5 = 12 seconds.
        fade_ = startSequence(fadeMusic(kVolumeStep, kFadeInStep));
    } else {
        results::setActive(handweapon, true);
        results::setActive(backDemoweapon, false);
        if (auto* dance = object().getComponentInParent<PlayerDanceManagerScript>()) dance->EndView();
        if (animator) animator->SetTrigger(kRifleIdle);
        // Eight steps down take 4 seconds; from 0.9 they end near 0.1, and from a fade-in cut
        // short the clamp holds the volume at 0.
        fade_ = startSequence(fadeMusic(-kVolumeStep, kFadeOutStep));
    }
}

void DancePlayerHandler::ShowVictoryTag() {
    results::setActive(victoryTagHolder, true);
}

eng::Sequence DancePlayerHandler::fadeMusic(float step, float every) {
    for (int i = 0; i < kFadeSteps; ++i) {
        co_await eng::WaitForRealSeconds(every);
        // The source is looked up again after each wait, because it can disappear while the
        // sequence sleeps.
        if (eng::AudioSource* music = this->music())
            music->setVolume(std::clamp(music->volume + step, 0.f, 1.f));
    }
}

eng::AudioSource* DancePlayerHandler::music() const {
    if (eng::AudioSource* own = musicSource.get()) return own;
    return levelMusic();
}

void DancePlayerHandler::stopFade() {
    if (fade_ != 0) stopSequence(fade_);
    fade_ = 0;
}

} // namespace game
