#pragma once
// The engine system that runs animation: once per frame, after timed sequences and delayed
// calls and before LateUpdate, it advances every active and enabled clip player and animator
// by the frame's game time (or real time, for those that ask: menus animate while the game is
// frozen at time scale 0), in creation order, so a run repeats exactly.
//
// Players join from their OnEnable (World::ensureSystem<AnimationSystem>() makes the system
// on first use) and leave from OnDisable. One that joins during the animation pass itself
// (activated by an animation event) starts animating the next frame.

#include "engine/core/engine_system.h"
#include "engine/core/field_codec.h"

#include <cstdint>
#include <vector>

namespace eng {

class World;

// Which clock drives a player.
enum class AnimationTimeMode { GameTime, RealTime };
ENG_ENUM_NAMES(AnimationTimeMode, "GameTime", "RealTime")

// What the system advances: implemented by ClipPlayer and Animator.
class AnimationDriver {
public:
    virtual ~AnimationDriver() = default;
    // One frame of dt seconds of the driver's own clock.
    virtual void animate(float dt) = 0;
    virtual AnimationTimeMode timeMode() const = 0;
    // Creation order of the component, for a stable order.
    virtual uint64_t driverSerial() const = 0;

private:
    friend class AnimationSystem;
    bool joined_ = false;
};

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(World& world);

    void afterUpdate() override;

    void add(AnimationDriver& driver);
    void remove(AnimationDriver& driver);
    size_t driverCount() const;

private:
    void mergeJoiners();

    World& world_;
    std::vector<AnimationDriver*> drivers_; // by creation order; null where one left mid-pass
    std::vector<AnimationDriver*> joining_; // joined mid-pass
    bool running_ = false;
    bool holes_ = false;
};

} // namespace eng
