#pragma once
// The ad mediation layer: banners, interstitials by placement and rewarded videos with a
// completion event. It passes requests to a provider: the local one shows in-game panels (a
// skippable interstitial, a counted-down rewarded video); the "none" provider never has an ad,
// and the game must play on with it. Rewards come only from the completion event.

#include "engine/core/handle.h"
#include "engine/core/signal.h"

#include <memory>
#include <string>

namespace eng {

class World;
class SceneObject;

class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialAvailable(int placement) const = 0;
    // Calls done(true) once the ad was shown and closed, done(false) when it could not show.
    virtual void showInterstitial(int placement, std::function<void(bool shown)> done) = 0;
    virtual void loadRewardedVideo() = 0;
    virtual bool isRewardedVideoAvailable(int placement) const = 0;
    // Calls done(true) only when the video was watched to its end.
    virtual void showRewardedVideo(int placement, std::function<void(bool completed)> done) = 0;
    virtual void showBanner(int placement) = 0;
    virtual void hideBanner() = 0;
    virtual bool bannerVisible() const = 0;
    // Per frame, real seconds: panels count down while the game may be frozen.
    virtual void update(float /*realDt*/) {}
};

class AdService {
public:
    // The running service, or nullptr before it starts (or when the game runs without ads).
    static AdService* instance() { return instance_; }

    AdService(World& world, std::string provider, std::string key);
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    void loadInterstitial() { provider_->loadInterstitial(); }
    bool isInterstitialAvailable(int placement) const { return provider_->isInterstitialAvailable(placement); }
    void showInterstitial(int placement);
    void loadRewardedVideo() { provider_->loadRewardedVideo(); }
    bool isRewardedVideoAvailable(int placement) const { return provider_->isRewardedVideoAvailable(placement); }
    void showRewardedVideo(int placement);
    void showBanner(int placement) { provider_->showBanner(placement); }
    void hideBanner() { provider_->hideBanner(); }
    bool bannerVisible() const { return provider_->bannerVisible(); }
    void update(float realDt) { provider_->update(realDt); }

    Signal<int> interstitialShown;   // placement
    Signal<int> interstitialFailed;  // placement
    Signal<> rewardedCompleted;

    const std::string& providerName() const { return providerName_; }
    AdProvider& provider() { return *provider_; }

private:
    static inline AdService* instance_ = nullptr;
    std::unique_ptr<AdProvider> provider_;
    std::string providerName_;
};

std::unique_ptr<AdProvider> makeLocalAdProvider(World& world);
std::unique_ptr<AdProvider> makeNoAdProvider();

}  // namespace eng
