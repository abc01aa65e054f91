/*
 * Runs the grenade button as a small cycle: a click lowers the counter and blocks the button, then
 * a sequence fills the ring and unblocks it. ringSteps_ and refilling_ keep the progress outside
 * the sequence, so OnEnable can carry on with a new one. The counter is this object's own copy of
 * the stored count.
 */
#include "game/player/grenade_handler_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/store_module.h"
#include "game/player/cooldown.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

#include <string>

namespace game {

void GrenadeHandlerScript::Awake() {
    grenadeCounter = eng::prefs().getInt(keys::kHaveGrenades);
    // No refill is started here, so with an empty stock the button stays blocked.
    if (grenadeCounter == 0) block();
    showCounter();
}

void GrenadeHandlerScript::OnEnable() {
    // Hiding the HUD stops its sequences; a refill that was under way picks up where it was.
    if (refilling_) {
        // The old sequence is stopped first so that two can't both advance ringSteps_.
        // GrenadeProgression isn't used here because it would empty the ring again.
        stopSequence(refill_);
        refill_ = startSequence(refill());
    }
}

void GrenadeHandlerScript::OnGrenadeClick() {
    --grenadeCounter;
    block();
    // From a counter of 2, one click leaves 1 and starts a refill; the next leaves 0 and the
    // button stays blocked.
    if (grenadeCounter > 0) {
        refill_ = startSequence(GrenadeProgression());
        eng::SettingsStore& store = eng::prefs();
        store.setInt(keys::kHaveGrenades, store.getInt(keys::kHaveGrenades) - 1);
        eng::logInfo("THROW");
    }
    showCounter();
    MMStatsHolder* holder = MMStatsHolder::Instance.get();
    // Without a stats holder the mode counts as solo.
    const int mode = holder ? holder->selectedMode : kModeSolo;
    if (mode == kModeSolo)
        if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) shs->AtSoloGrenadeThrow();
}

eng::Sequence GrenadeHandlerScript::GrenadeProgression() {
    ringSteps_ = 0;
    cooldown::setRing(filler, 0.f);
    co_await refill();
}

eng::Sequence GrenadeHandlerScript::refill() {
    // Set before the first wait, so hiding the object at any step leaves it true for OnEnable.
    refilling_ = true;
    // Whole steps, so the ring is full after exactly 50 of them and a resumed refill goes on
    // from where it stopped.
    while (ringSteps_ < cooldown::kSteps) {
        co_await eng::WaitForRealSeconds(cooldown::kStepSeconds);
        ++ringSteps_;
        cooldown::setRing(filler, ringSteps_ * cooldown::kStepFill);
        ENG_LOG_DEBUG("Filling");
    }
    if (eng::Button* button = btnGrenade.get()) button->interactable = true;
    if (eng::SceneObject* blocker = grenadeBlocker.get()) blocker->setActive(false);
    cooldown::setRing(filler, 1.f);
    refilling_ = false;
}

void GrenadeHandlerScript::block() {
    if (eng::Button* button = btnGrenade.get()) button->interactable = false;
    if (eng::SceneObject* blocker = grenadeBlocker.get()) blocker->setActive(true);
    ringSteps_ = 0;
    cooldown::setRing(filler, 0.f);
}

void GrenadeHandlerScript::showCounter() {
    if (eng::Text* text = grenadeCounterTM.get()) text->setText(std::to_string(grenadeCounter));
}

} // namespace game
