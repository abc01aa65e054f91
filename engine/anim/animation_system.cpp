/*
 * Keeps the list of enabled drivers sorted by serial and advances each with its chosen clock once
 * per pass. Drivers may join or leave from inside that pass, so while it runs the list neither
 * grows nor shrinks: leavers become null entries and joiners queue up. Both are settled when the
 * pass ends.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animation_loaders.h"
#include "engine/core/world.h"

#include <algorithm>

namespace eng {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    registerAnimationLoaders();
    drivers_.reserve(64);
    joining_.reserve(16);
}

void AnimationSystem::afterUpdate() {
    const Clock& clock = world_.clock();
    const float gameDt = clock.deltaTime();
    const float realDt = clock.unscaledDeltaTime();
    running_ = true;
    // Index loop: drivers leaving mid-pass leave a hole, joiners wait in joining_.
    for (size_t i = 0; i < drivers_.size(); ++i) {
        AnimationDriver* d = drivers_[i];
        if (d) d->animate(d->timeMode() == AnimationTimeMode::RealTime ? realDt : gameDt);
    }
    running_ = false;
    // Holes go before the joiners are merged, since the merge's search dereferences the entries it
    // compares.
    if (holes_) {
        drivers_.erase(std::remove(drivers_.begin(), drivers_.end(), nullptr), drivers_.end());
        holes_ = false;
    }
    mergeJoiners();
}

void AnimationSystem::add(AnimationDriver& driver) {
    // The flag makes a second add harmless; without it a driver would be listed twice and animated
    // twice a frame.
    if (driver.joined_) return;
    driver.joined_ = true;
    joining_.push_back(&driver);
    if (!running_) mergeJoiners();
}

void AnimationSystem::remove(AnimationDriver& driver) {
    if (!driver.joined_) return;
    driver.joined_ = false;
    // A driver that joined and left within one pass is still in the queue and never reached
    // drivers_.
    if (auto it = std::find(joining_.begin(), joining_.end(), &driver); it != joining_.end()) {
        joining_.erase(it);
        return;
    }
    auto it = std::find(drivers_.begin(), drivers_.end(), &driver);
    if (it == drivers_.end()) return;
    // Erasing here would shift later entries down under the running index loop, which would then
    // skip one driver for the frame.
    if (running_) {
        *it = nullptr;
        holes_ = true;
    } else {
        drivers_.erase(it);
    }
}

size_t AnimationSystem::driverCount() const {
    return joining_.size() + static_cast<size_t>(std::count_if(drivers_.begin(), drivers_.end(),
                                                               [](const AnimationDriver* d) { return d; }));
}

void AnimationSystem::mergeJoiners() {
    for (AnimationDriver* d : joining_) {
        // Inserting at the sorted place keeps creation order whatever the order of enabling:
        // serial 3 joining 1 and 4 lands between them.
        auto at = std::lower_bound(drivers_.begin(), drivers_.end(), d,
                                   [](const AnimationDriver* a, const AnimationDriver* b) {
                                       return a->driverSerial() < b->driverSerial();
                                   });
        drivers_.insert(at, d);
    }
    joining_.clear();
}

} // namespace eng
