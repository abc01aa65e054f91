/*
 * Connects the services to the game loop. initialize has to run before startAnalytics and
 * startAds, because both read the settings it loads; afterUpdate then drives ads by real frame
 * time and notifications by wallClock.
 */
#include "engine/services/services_module.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/services/device.h"

#include <chrono>

namespace eng {

ServicesModule::ServicesModule(World& world) : world_(world) {
    wallClock = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
}

void ServicesModule::initialize(const std::filesystem::path& dataDir) {
    dataDir_ = dataDir;
    std::string error;
    if (!settings_.load(world_.assets().resolve("project/build_settings.json"), error)) logWarning(error);
    Device::setProductName(settings_.productName);
    notifications_.initialize(dataDir);
}

void ServicesModule::startAnalytics() {
    // Calls wallClock through this instead of copying it, so a clock replaced later is used here
    // too.
    analytics_.now = [this] { return wallClock(); };
    analytics_.initialize(dataDir_, settings_.analyticsGameKey, settings_.analyticsSecretKey,
                          settings_.analyticsEnabled);
}

void ServicesModule::startAds() {
    // A second call keeps the running service.
    if (!ads_) ads_ = std::make_unique<AdService>(world_, settings_.adProvider, settings_.adServiceKey);
}

void ServicesModule::afterUpdate() {
    if (ads_) ads_->update(world_.clock().realDeltaTime());
    notifications_.update(wallClock());
}

}  // namespace eng
