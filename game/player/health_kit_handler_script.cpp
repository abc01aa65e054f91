/*
 * Heals the chosen body on a click and runs the button's cooldown. Hit points are reached by field
 * name, so one path serves both kinds of body. A click that gets past the full-health test starts
 * HealthAddOn, which writes the hit points, and, while kits remain, HealthKitProgression, which
 * refills the ring and enables the button again. The refill's progress lives in members so that
 * OnEnable can resume it.
 */
#include "game/player/health_kit_handler_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/player/cooldown.h"
#include "game/player/peer_access.h"
#include "game/player/player_controller.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"

#include <string>

namespace game {

namespace {
const eng::Name kHitpoints("hitpoints");
const eng::Name kMaxHitpoints("maxhitpoints");
constexpr int kHealFrames = 5;
} // namespace

void HealthKitHandlerScript::Awake() {
    statsHolder = MMStatsHolder::Instance;
    healthKitCounter = eng::prefs().getInt(keys::kHaveHealthKit);
    // No refill is started here, so without kits the button stays disabled.
    if (healthKitCounter == 0) {
        if (eng::Button* button = btnHealthKit.get()) button->interactable = false;
        cooldown::setRing(filler, 0.f);
    }
    showCounter();
}

void HealthKitHandlerScript::OnEnable() {
    if (refilling_) {
        // Stopping the old sequence leaves a single one counting ringSteps_, and starting refill()
        // directly keeps the steps already done.
        stopSequence(refill_);
        refill_ = startSequence(refill());
    }
}

eng::Component* HealthKitHandlerScript::body() const {
    // A set player decides the result: if none of its components has the field, this returns null
    // and doesn't fall back to the rig.
    if (eng::SceneObject* p = player.get()) return peer_access::withField(*p, kHitpoints);
    if (playercontroller* own = playerHandler.get()) return own;
    // A HUD template cannot point at the scene's player: take the scene's single rig.
    return eng::World::require().findFirst<playercontroller>();
}

void HealthKitHandlerScript::OnHealthKitClick() {
    eng::Component* patient = body();
    if (!patient) return; // no body in this scene: nothing to heal, nothing used
    // On a body without these fields both values stay 0, which passes as full below, so no kit is
    // used.
    float hp = 0.f, max = 0.f;
    peer_access::readNumber(*patient, kHitpoints, hp);
    peer_access::readNumber(*patient, kMaxHitpoints, max);
    // Regeneration may leave the hit points a little above the ceiling: that is full too.
    if (hp >= max) {
        if (eng::SceneObject* notice = healthFullMessage.get()) notice->setActive(true);
        return;
    }
    --healthKitCounter;
    // Started outside the counter check, so the last kit heals too.
    startSequence(HealthAddOn());
    if (eng::Button* button = btnHealthKit.get()) button->interactable = false;
    ringSteps_ = 0;
    cooldown::setRing(filler, 0.f);
    // Going from 2 kits to 1 starts a refill and lowers the store; going from 1 to 0 does neither,
    // and the button stays disabled.
    if (healthKitCounter > 0) {
        refill_ = startSequence(HealthKitProgression());
        eng::logInfo("Used HealthKit");
        eng::SettingsStore& store = eng::prefs();
        store.setInt(keys::kHaveHealthKit, store.getInt(keys::kHaveHealthKit) - 1);
    }
    showCounter();
}

eng::Sequence HealthKitHandlerScript::HealthAddOn() {
    // Five frames in a row at full health: damage taken meanwhile is undone.
    for (int i = 0; i < kHealFrames; ++i) {
        co_await eng::WaitForRealSeconds(0.001f);
        // The body is looked up again after each wait because it may have gone or changed
        // meanwhile.
        if (eng::Component* patient = body()) {
            float max = 0.f;
            if (peer_access::readNumber(*patient, kMaxHitpoints, max))
                peer_access::writeNumber(*patient, kHitpoints, max);
        }
    }
}

eng::Sequence HealthKitHandlerScript::HealthKitProgression() {
    ringSteps_ = 0;
    cooldown::setRing(filler, 0.f);
    co_await refill();
}

eng::Sequence HealthKitHandlerScript::refill() {
    refilling_ = true;
    // A refill stopped after 20 steps needs only the other 30 when resumed, about 1.5 s.
    while (ringSteps_ < cooldown::kSteps) {
        co_await eng::WaitForRealSeconds(cooldown::kStepSeconds);
        ++ringSteps_;
        cooldown::setRing(filler, ringSteps_ * cooldown::kStepFill);
        ENG_LOG_DEBUG("Filling");
    }
    if (eng::Button* button = btnHealthKit.get()) button->interactable = true;
    cooldown::setRing(filler, 1.f);
    refilling_ = false;
}

void HealthKitHandlerScript::showCounter() {
    if (eng::Text* text = healthKitCounterTM.get()) text->setText(std::to_string(healthKitCounter));
}

} // namespace game
