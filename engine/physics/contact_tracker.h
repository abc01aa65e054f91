#pragma once

// Turns the set of touching shape pairs of each step into enter / stay / exit events by
// comparing it with the previous step's set. Both sets are kept sorted by pair key, so events
// come out in key order whatever order Bullet found the contacts in. Internal to the module.

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace eng::physics_detail {

struct PairKey {
    BodyId bodyA;
    ShapeId shapeA = 0;
    BodyId bodyB;
    ShapeId shapeB = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};

struct TouchingPair {
    PairKey key;
    bool trigger = false;
    uint64_t bodyUserA = 0;
    uint64_t bodyUserB = 0;
    uint64_t shapeUserA = 0;
    uint64_t shapeUserB = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 relativeVelocity{0.0f};
    float depth = 0.0f; // most negative distance seen
    float impulse = 0.0f;
    uint32_t pointCount = 0;
};

class ContactTracker {
public:
    // Starts collecting the current step's pairs.
    void begin();
    // Adds one contact point; points of the same pair are merged in seal().
    void add(const TouchingPair& point) { current_.push_back(point); }
    // Sorts and merges the current step's points into one entry per pair.
    void seal();
    // The sealed entry for key, for adding solver impulses; null if absent.
    TouchingPair* findCurrent(const PairKey& key);
    // Appends the events of this step to out and makes the current set the previous one.
    void emit(std::vector<ContactEvent>& out);

    const std::vector<TouchingPair>& touching() const { return previous_; }
    // The pairs of the last emit() that were touching, as stay events.
    void touchingEvents(std::vector<ContactEvent>& out) const;

private:
    std::vector<TouchingPair> previous_;
    std::vector<TouchingPair> current_;
};

} // namespace eng::physics_detail
