/*
 * Counts the touching fixture pairs of each collider pair, so that a collider built from several
 * pieces yields one begin and one end. BeginContact and EndContact keep the counts in pairs_ and
 * append events to recorded_; an end that falls in a hold period waits in heldEnds_ instead.
 * publish() ages the waiting ends, then sorts and hands out the events, so it has to run once per
 * step for the hold to be counted in steps.
 */
#include "engine/physics2d/contact_recorder_2d.h"

#include <algorithm>
#include <cassert>

#include "engine/physics2d/physics_world_2d_impl.h"

namespace eng::physics2d_detail {

namespace {

// The smaller serial goes in the high half, so the key is the same whichever fixture comes first:
// serials (7, 3) and (3, 7) both give 0x0000000300000007.
uint64_t pairKey(uint32_t serialA, uint32_t serialB) {
    uint32_t low = std::min(serialA, serialB);
    uint32_t high = std::max(serialA, serialB);
    return (uint64_t{low} << 32) | high;
}

} // namespace

ContactRecorder2D::ContactRecorder2D(PhysicsWorld2D::Impl& world) : world_(world) {
    pairs_.reserve(256);
    recorded_.reserve(256);
}

bool ContactRecorder2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const CollisionFilter2D& a = world_.colliders.at(colliderIndexOf(fixtureA)).filter;
    const CollisionFilter2D& b = world_.colliders.at(colliderIndexOf(fixtureB)).filter;
    // Both sides must accept the other's category; a refusal by either one is enough to keep them
    // apart.
    return (a.categoryBits & b.maskBits) != 0 && (b.categoryBits & a.maskBits) != 0;
}

void ContactRecorder2D::BeginContact(b2Contact* contact) {
    const ColliderSlot& a = world_.colliders.at(colliderIndexOf(contact->GetFixtureA()));
    const ColliderSlot& b = world_.colliders.at(colliderIndexOf(contact->GetFixtureB()));
    uint64_t key = pairKey(a.serial, b.serial);

    if (PairState* pair = findPair(key)) {
        // A held pair stays in pairs_ with a count of zero, so a new touch finds it here and
        // raises no second begin event. Its waiting end is dropped too, or publish() would later
        // report an end for a pair that still touches.
        bool wasHeld = pair->held && pair->touching == 0;
        ++pair->touching;
        if (wasHeld) {
            // Rebuilt pieces touch again: the pair never stopped touching.
            pair->held = false;
            std::erase_if(heldEnds_, [key](const Held& h) { return h.end.key == key; });
        }
        return;
    }
    addPair(key).touching = 1;
    Recorded recorded;
    makeEvent(contact, true, recorded);
    recorded_.push_back(recorded);
}

void ContactRecorder2D::EndContact(b2Contact* contact) {
    const ColliderSlot& a = world_.colliders.at(colliderIndexOf(contact->GetFixtureA()));
    const ColliderSlot& b = world_.colliders.at(colliderIndexOf(contact->GetFixtureB()));
    uint64_t key = pairKey(a.serial, b.serial);

    PairState* pair = findPair(key);
    assert(pair && pair->touching > 0 && "Box2D ended a contact it never began");
    if (!pair || pair->touching <= 0) return;
    // With two pieces touching, the first end takes the count from 2 to 1 and stays silent; only
    // the second reaches 0 and ends the pair.
    if (--pair->touching > 0) return;

    // The event is built now, while the contact and both collider slots can still be read; a held
    // end may be published several steps later.
    Recorded recorded;
    makeEvent(contact, false, recorded);
    if (holdSteps_ > 0) {
        pair->held = true;
        heldEnds_.push_back({recorded, holdSteps_});
        return;
    }
    removePair(key);
    recorded_.push_back(recorded);
}

void ContactRecorder2D::publish(std::vector<ContactEvent2D>& out) {
    // Pairs held over a rebuild that have not touched again in time have ended after all.
    for (Held& held : heldEnds_) {
        // An end held with 2 steps drops to 1 at the first publish and stays; at the second it
        // reaches 0, is recorded and leaves pairs_, so the next touch counts as a new begin.
        if (--held.stepsLeft > 0) continue;
        removePair(held.end.key);
        recorded_.push_back(held.end);
    }
    std::erase_if(heldEnds_, [](const Held& h) { return h.stepsLeft <= 0; });

    // Stability matters when a pair ends and begins again between two calls: both events share a
    // key and must keep the order in which they happened.
    std::stable_sort(recorded_.begin(), recorded_.end(),
                     [](const Recorded& x, const Recorded& y) { return x.key < y.key; });
    out.clear();
    for (const Recorded& r : recorded_)
        out.push_back(r.event);
    recorded_.clear();
}

void ContactRecorder2D::makeEvent(b2Contact* contact, bool begin, Recorded& out) const {
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    uint32_t indexA = colliderIndexOf(fixtureA);
    uint32_t indexB = colliderIndexOf(fixtureB);
    const ColliderSlot& a = world_.colliders.at(indexA);
    const ColliderSlot& b = world_.colliders.at(indexB);
    bool trigger = a.isTrigger || b.isTrigger;
    bool swap = a.serial > b.serial; // side a is the older collider

    ContactEvent2D& event = out.event;
    out.key = pairKey(a.serial, b.serial);
    if (trigger)
        event.type = begin ? ContactEventType2D::TriggerEnter : ContactEventType2D::TriggerExit;
    else
        event.type = begin ? ContactEventType2D::CollisionBegin : ContactEventType2D::CollisionEnd;
    fillSide(swap ? event.b : event.a, indexA);
    fillSide(swap ? event.a : event.b, indexB);

    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    b2Vec2 relative = bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity();
    event.pointCount = 0;
    event.normal = glm::vec2(0.0f);
    // Without manifold points the normal stays zero and the relative velocity is the difference of
    // the bodies' centre velocities. With points it is measured at the first one, which also takes
    // in spin.
    if (begin && !trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i)
            event.points[i] = toGlm(manifold.points[i]);
        event.normal = toGlm(manifold.normal);
        const b2Vec2& p = manifold.points[0];
        relative = bodyB->GetLinearVelocityFromWorldPoint(p) - bodyA->GetLinearVelocityFromWorldPoint(p);
    }
    event.relativeVelocity = toGlm(relative);
    // Box2D's normal runs from fixture A to B, and relative is B minus A. If A has serial 7 and B
    // serial 3, B fills event.a, so both vectors are negated to keep running from event.a to
    // event.b.
    if (swap) {
        event.normal = -event.normal;
        event.relativeVelocity = -event.relativeVelocity;
    }
}

void ContactRecorder2D::fillSide(ContactSide2D& side, uint32_t colliderIndex) const {
    const ColliderSlot& collider = world_.colliders.at(colliderIndex);
    const BodySlot& body = world_.bodies.at(collider.bodyIndex);
    side.collider = world_.colliderId(colliderIndex);
    side.body = world_.bodyId(collider.bodyIndex);
    side.colliderUserId = collider.userId;
    side.bodyUserId = body.userId;
    side.isTrigger = collider.isTrigger;
}

ContactRecorder2D::PairState* ContactRecorder2D::findPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

ContactRecorder2D::PairState& ContactRecorder2D::addPair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& p, uint64_t k) { return p.key < k; });
    // Inserting at the lower bound keeps pairs_ sorted for the binary searches. It may also move
    // other entries, so pointers from an earlier findPair() must not be used afterwards.
    return *pairs_.insert(it, PairState{key, 0, false});
}

void ContactRecorder2D::removePair(uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& p, uint64_t k) { return p.key < k; });
    if (it != pairs_.end() && it->key == key) pairs_.erase(it);
}

} // namespace eng::physics2d_detail
