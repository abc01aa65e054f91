#pragma once
// The platform services of one run, created by the app once the data folder is known:
// build settings, analytics, ads (started after the player's consent) and notifications.

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/services/analytics.h"
#include "engine/services/build_settings.h"
#include "engine/services/notifications.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace eng {

class ServicesModule : public EngineSystem {
public:
    explicit ServicesModule(World& world);
    static ServicesModule& of(World& world) { return world.ensureSystem<ServicesModule>(); }

    // Reads the build settings and the notifications of earlier runs.
    void initialize(const std::filesystem::path& dataDir);
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const BuildSettings& settings() const { return settings_; }

    void startAnalytics();
    // The ad service starts once consent was asked; with "none" it reports no ads.
    void startAds();
    void stopAds() { ads_.reset(); }

    Analytics& analytics() { return analytics_; }
    NotificationService& notifications() { return notifications_; }
    AdService* ads() { return ads_.get(); }

    // Wall-clock seconds since the epoch; replaceable for tests.
    std::function<double()> wallClock;

    void afterUpdate() override;

private:
    World& world_;
    std::filesystem::path dataDir_;
    BuildSettings settings_;
    Analytics analytics_;
    NotificationService notifications_;
    std::unique_ptr<AdService> ads_;
};

}  // namespace eng
