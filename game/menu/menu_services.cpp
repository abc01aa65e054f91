/*
 * Passes the menu's requests on to analytics, ads, the audio manager and components known only by
 * type name. Ad requests are first offered to an "AdsManager" component and reach the ad service
 * directly only when that call returns false. Sound cues are likewise operation names called on
 * whatever audio manager is found.
 */
#include "game/menu/menu_services.h"

#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/services/services_module.h"
#include "game/shell/sound_handler_script.h"

namespace game {

namespace {
// Shared by the banner and interstitial number 0.
constexpr int kMenuPlacement = 1;
}

void progressionStart(std::string_view text) {
    eng::ServicesModule::of(eng::World::require())
        .analytics()
        .progressionEvent(eng::ProgressionStatus::Start, text);
}

int interstitialPlacement(int interstitialNumber) {
    switch (interstitialNumber) {
    case 0:
        return kMenuPlacement;
    case 1:
        return 2;
    case 2:
        return 6;
    case 3:
        return 5;
    case 4:
        return 4;
    default:
        return -1;
    }
}

void requestInterstitial(int interstitialNumber) {
    eng::AdService* ads = eng::AdService::instance();
    if (!ads) return;
    if (callOnComponentOfType("AdsManager", eng::Name("ShowInterstitial"), eng::Value(interstitialNumber)))
        return;
    const int placement = interstitialPlacement(interstitialNumber);
    if (placement < 0) return;
    // When none is ready this call shows nothing; it only starts a load that a later request can
    // use.
    if (ads->isInterstitialAvailable(placement))
        ads->showInterstitial(placement);
    else
        ads->loadInterstitial();
}

void showMenuBanner() {
    eng::AdService* ads = eng::AdService::instance();
    if (!ads) return;
    if (callOnComponentOfType("AdsManager", eng::Name("ShowBanner"))) return;
    ads->showBanner(kMenuPlacement);
}

SoundHandlerScript* audioManager() {
    // The static handle is tried first; the search through the scene runs only while it is empty.
    if (SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get()) return shs;
    return eng::findObjectOfType<SoundHandlerScript>();
}

void playCue(eng::Name cue, const eng::Value& arg) {
    if (SoundHandlerScript* shs = audioManager()) shs->call(cue, arg);
}

eng::Component* findComponentByTypeName(std::string_view typeName) {
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(eng::Name(typeName));
    eng::World* world = eng::World::current();
    return type && world ? world->findFirst(*type) : nullptr;
}

bool callOnComponentOfType(std::string_view typeName, eng::Name op, const eng::Value& arg) {
    eng::Component* c = findComponentByTypeName(typeName);
    // A missing component and a failed call look the same to the caller, which is what lets the ad
    // helpers use one test for their fallback.
    return c && c->call(op, arg);
}

} // namespace game
