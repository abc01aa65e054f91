/*
 * Prepares the dialog and links in Awake, then in Start brings up the services and either shows
 * the dialog or moves straight on. Yes and No share one exit, which hides the dialog and loads
 * nextSceneIndex.
 */
#include "game/shell/consent_script.h"

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "engine/services/services_module.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

namespace game {

void ConsentScript::Awake() {
    if (eng::Transform* first = transform().child(0)) dialog = eng::ObjectHandle(&first->object());
    eng::ServicesModule& services = eng::ServicesModule::of(eng::World::require());
    // A link set in the scene wins; only an empty one is filled from the service settings.
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = services.settings().privacyPolicyLink;
    if (TermConditionsLink.empty()) TermConditionsLink = services.settings().termsLink;
}

void ConsentScript::Start() {
    eng::World& world = eng::World::require();
    world.clock().setTimeScale(1.f);
    eng::ServicesModule& services = eng::ServicesModule::of(world);
    // The local ad service is ready as soon as it starts.
    services.startAds();
    onAdsInitialized();
    // Only Yes writes this key, so after a No the dialog appears again on the next start.
    if (eng::prefs().getInt(keys::kIsFirstTime) == 0) {
        if (eng::SceneObject* d = dialog.get()) d->setActive(true);
    } else {
        // Used here as the shared exit, not as a refusal.
        No();
    }
    services.startAnalytics();
}

void ConsentScript::onAdsInitialized() {
    if (eng::AdService* ads = eng::AdService::instance()) {
        // Requests both ad kinds ahead of their first use.
        ads->loadInterstitial();
        ads->loadRewardedVideo();
    }
}

void ConsentScript::Yes() {
    eng::prefs().setInt(keys::kIsFirstTime, 1);
    No();
}

void ConsentScript::No() {
    if (eng::SceneObject* d = dialog.get()) d->setActive(false);
    eng::World::require().scenes().loadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { eng::Device::openUrl(PrivacyPolicyLink); }
void ConsentScript::openTermPolicy() { eng::Device::openUrl(TermConditionsLink); }

}  // namespace game
