/*
 * Runs a hold-to-pick-up button as a small state machine driven by trigger events, button events
 * and Update. The button handlers just set flags; Update turns them into filling sequences, a
 * reset or completion. The sequences share progress_ and isPress with Update, and isComplete shuts
 * out further triggers and filling.
 */
#include "game/mission/pickups/player_pick_up_item_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/physics/collider.h"
#include "game/mission/peer_lookup.h"
#include "game/mission/ui_manager_script.h"

#include <algorithm>

namespace game {

namespace {
const eng::Name kPlayerTag("Player");
const eng::Name kSetKillBase("SetKIllBAseInLevel");

void setActive(const eng::ObjectHandle& h, bool on) {
    if (eng::SceneObject* o = h.get()) o->setActive(on);
}
} // namespace

void PlayerPickUpItemScript::setProgress(float value) {
    // The clamp makes a full ring exactly 1, the value Update tests for.
    progress_ = std::clamp(value, 0.f, 1.f);
    if (eng::Image* f = filler.get()) f->setFillAmount(progress_);
}

void PlayerPickUpItemScript::showButton(bool show) {
    setActive(btnPressButton, show);
    if (eng::Image* f = filler.get()) f->object().setActive(show);
}

void PlayerPickUpItemScript::OnTriggerEnter(eng::Collider& other) {
    if (isComplete || !other.compareTag(kPlayerTag)) return;
    showButton(true);
    setActive(effect, false);
}

void PlayerPickUpItemScript::OnTriggerExit(eng::Collider& other) {
    if (isComplete || !other.compareTag(kPlayerTag)) return;
    // The button goes away under the finger, so the hold ends here too: otherwise the fill
    // would go on (and could complete) with the player gone.
    isPress = false;
    setProgress(0.f);
    showButton(false);
    setActive(effect, true);
}

void PlayerPickUpItemScript::OnButtonDown() {
    ENG_LOG_DEBUG("On Mouse Down");
    isPress = true;
    // isTap outlasts the release: it tells the next Update that a hold has just ended and the fill
    // must be cleared.
    isTap = true;
}

void PlayerPickUpItemScript::OnButtonUp() {
    ENG_LOG_DEBUG("On Mouse Up");
    isPress = false;
}

void PlayerPickUpItemScript::Update() {
    if (isComplete) return;
    if (isTap) {
        if (isPress) {
            ENG_LOG_DEBUG("Is Press!");
            // Sequences pile up by design: with 60 of them running, each stepping every 0.15 s,
            // the ring gains about 0.4 a second.
            startSequence(ManagingProgressBar());
        } else {
            isTap = false;
            setProgress(0.f);
        }
    }
    // Tested after the release branch, so a hold let go before this frame's Update is reset and
    // does not complete.
    if (progress_ >= 1.f) complete();
}

eng::Sequence PlayerPickUpItemScript::ManagingProgressBar() {
    for (;;) {
        co_await eng::WaitForSeconds(kFillPeriod);
        // Checked after the wait, so a sequence woken after the release ends without adding its
        // step.
        if (!isPress || isComplete) co_return;
        setProgress(progress_ + kFillStep);
    }
}

void PlayerPickUpItemScript::complete() {
    // Set first, so that whatever the calls below trigger already finds the item finished.
    isComplete = true;
    if (eng::SceneObject* item = objToPick.get()) {
        item->setActive(true);
        item->setActive(false);
    }
    peers::call(peers::findFirst("LevelPlacemenetManager"), kSetKillBase, kKillAllLevel);
    showButton(false);
    setActive(bombIcon, true);
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->TriggerPopUpMessage(messageOnPickup);
    object().setActive(false);
}

} // namespace game
