#pragma once

// Internal: listens to Box2D during the step and turns its per-piece contacts into per-collider
// events, handed out after the step. Also applies our 32-bit layer filter (Box2D's own has 16).

#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics2d/physics_world_2d.h"

namespace eng::physics2d_detail {

class ContactRecorder2D final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder2D(PhysicsWorld2D::Impl& world);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Between holdEnds(steps) and releaseEnds(), a collider pair whose last touching piece goes
    // away is not ended at once; if another piece of the pair touches within that many steps
    // nothing is reported at all. Used when pieces are rebuilt (new shape, new body type) so that
    // staying in touch stays quiet. Box2D finds the new contacts of new pieces in the next step,
    // those of a body that changed type only at the end of it.
    void holdEnds(int steps) { holdSteps_ = steps; }
    void releaseEnds() { holdSteps_ = 0; }

    // Moves what was recorded since the last call into out (replacing its contents), sorted by
    // collider pair, stable in time within a pair.
    void publish(std::vector<ContactEvent2D>& out);

private:
    struct PairState {
        uint64_t key;
        int32_t touching;
        bool held;
    };
    struct Recorded {
        uint64_t key;
        ContactEvent2D event;
    };
    struct Held {
        Recorded end;
        int stepsLeft;
    };

    PairState* findPair(uint64_t key);
    PairState& addPair(uint64_t key);
    void removePair(uint64_t key);
    void makeEvent(b2Contact* contact, bool begin, Recorded& out) const;
    void fillSide(ContactSide2D& side, uint32_t colliderIndex) const;

    PhysicsWorld2D::Impl& world_;
    std::vector<PairState> pairs_; // sorted by key
    std::vector<Recorded> recorded_;
    std::vector<Held> heldEnds_;
    int holdSteps_ = 0;
};

} // namespace eng::physics2d_detail
