/*
 * Selects an ad provider by name at construction and turns its completion callbacks into signals.
 * The latest service constructed is the one reachable through the static instance pointer.
 */
#include "engine/services/ad_service.h"

#include "engine/core/log.h"

namespace eng {

namespace {

class NoAdProvider : public AdProvider {
public:
    void loadInterstitial() override {}
    bool isInterstitialAvailable(int) const override { return false; }
    // Reports failure before returning, so with this provider the failure signal fires inside the
    // caller's own request.
    void showInterstitial(int, std::function<void(bool)> done) override { done(false); }
    void loadRewardedVideo() override {}
    bool isRewardedVideoAvailable(int) const override { return false; }
    void showRewardedVideo(int, std::function<void(bool)> done) override { done(false); }
    void showBanner(int) override {}
    void hideBanner() override {}
    bool bannerVisible() const override { return false; }
};

}  // namespace

std::unique_ptr<AdProvider> makeNoAdProvider() { return std::make_unique<NoAdProvider>(); }

AdService::AdService(World& world, std::string provider, std::string key) : providerName_(std::move(provider)) {
    if (providerName_ == "none") {
        provider_ = makeNoAdProvider();
    } else {
        if (providerName_ != "local") logWarning("unknown ad provider '", providerName_, "': using the local one");
        // Overwritten so that the reported name matches the provider really in use, even after an
        // unknown name.
        providerName_ = "local";
        provider_ = makeLocalAdProvider(world);
    }
    (void)key;  // a networked provider would sign in with it; the local one needs none
    instance_ = this;
}

AdService::~AdService() {
    // A newer service may have taken the pointer; destroying an older one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

void AdService::showInterstitial(int placement) {
    // The callback keeps a pointer to this service, which must outlive it.
    provider_->showInterstitial(placement, [this, placement](bool shown) {
        if (shown)
            interstitialShown.emit(placement);
        else
            interstitialFailed.emit(placement);
    });
}

void AdService::showRewardedVideo(int placement) {
    provider_->showRewardedVideo(placement, [this](bool completed) {
        // An unfinished video emits nothing, so listeners get no failure notice.
        if (completed) rewardedCompleted.emit();
    });
}

}  // namespace eng
