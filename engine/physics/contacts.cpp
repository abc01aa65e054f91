// Reading Bullet's contact manifolds into touching shape pairs, once per step.

#include "engine/physics/world_impl.h"

namespace eng {

using namespace physics_detail;

namespace {

// World velocity of the body's material at a world point. The offset is taken from the centre of
// mass because spin adds angular velocity cross offset: 2 rad/s about Z at 3 m along X adds 6 m/s
// along Y. An object that is not a rigid body counts as still.
btVector3 velocityAt(const btCollisionObject& object, const btVector3& point) {
    const btRigidBody* rigid = btRigidBody::upcast(&object);
    if (!rigid) return btVector3(0, 0, 0);
    return rigid->getVelocityInLocalPoint(point - rigid->getCenterOfMassPosition());
}

// The pair key of one manifold point, with A the body of lower slot index.
struct PointSides {
    PairKey key;
    // True when the key lists object1 as A.
    bool swapped = false;
    // Positions in the shape lists of object0 and object1, in manifold order even when swapped is
    // set.
    size_t shape0 = 0;
    size_t shape1 = 0;
};

// Bullet may present the two bodies in either order, so the key is ordered by slot: slots 5 and 2
// put body 2 first. Scanning and impulse collection both build keys here, which lets them find the
// same entry.
PointSides sidesOf(const PhysicsWorld::Impl& w, const btCollisionObject& object0,
                   const btCollisionObject& object1, const btManifoldPoint& point) {
    PointSides sides;
    const uint32_t index0 = uint32_t(object0.getUserIndex());
    const uint32_t index1 = uint32_t(object1.getUserIndex());
    const BodyRecord& body0 = w.bodies[index0];
    const BodyRecord& body1 = w.bodies[index1];
    sides.shape0 = PhysicsWorld::Impl::shapeIndexOf(object0, point.m_index0);
    sides.shape1 = PhysicsWorld::Impl::shapeIndexOf(object1, point.m_index1);
    // An index outside the shape list falls back to the first shape; a body with no shapes gets
    // shape id 0 below.
    if (sides.shape0 >= body0.shapes.size()) sides.shape0 = 0;
    if (sides.shape1 >= body1.shapes.size()) sides.shape1 = 0;
    const ShapeId id0 = body0.shapes.empty() ? 0 : body0.shapes[sides.shape0].id;
    const ShapeId id1 = body1.shapes.empty() ? 0 : body1.shapes[sides.shape1].id;
    sides.swapped = index0 > index1;
    if (!sides.swapped)
        sides.key = PairKey{body0.id(index0), id0, body1.id(index1), id1};
    else
        sides.key = PairKey{body1.id(index1), id1, body0.id(index0), id0};
    return sides;
}

} // namespace

void SteppedWorld::performDiscreteCollisionDetection() {
    // The base call fills the manifolds, so it must come before the scan. Within a step Bullet
    // does this ahead of the solver, which is why the scan sees velocities from before the impact.
    // Detection run outside a step leaves the tracker alone.
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    if (impl_->stepping) impl_->scanContacts();
}

void PhysicsWorld::Impl::scanContacts() {
    contacts.begin();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int pointCount = manifold->getNumContacts();
        if (pointCount == 0) continue;
        const btCollisionObject& object0 = *manifold->getBody0();
        const btCollisionObject& object1 = *manifold->getBody1();
        const BodyRecord& body0 = bodyOf(object0);
        const BodyRecord& body1 = bodyOf(object1);
        // The solver passes over a manifold unless both objects respond to contact, so trigger
        // points need removing only when this is true.
        const bool solved = object0.hasContactResponse() && object1.hasContactResponse();
        // Backwards, so removing a point (the last one moves into its slot) skips nothing.
        for (int p = pointCount - 1; p >= 0; --p) {
            btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points whose surfaces are still slightly apart; those beyond the
            // touch distance are not contacts yet.
            if (point.getDistance() > kTouchDistance) continue;
            const PointSides sides = sidesOf(*this, object0, object1, point);
            const bool trigger = body0.shapeIsTrigger(sides.shape0) || body1.shapeIsTrigger(sides.shape1);
            // Kinematic and static bodies push nothing, so they report only trigger contacts.
            if (!trigger && !body0.isDynamic() && !body1.isDynamic()) continue;

            TouchingPair pair;
            pair.key = sides.key;
            pair.trigger = trigger;
            const btVector3 onA = point.getPositionWorldOnA();
            const btVector3 onB = point.getPositionWorldOnB();
            btVector3 normal = point.m_normalWorldOnB; // from body1 towards body0
            btVector3 relative = velocityAt(object0, onA) - velocityAt(object1, onB);
            const BodyRecord* a = &body0;
            const BodyRecord* b = &body1;
            size_t shapeA = sides.shape0, shapeB = sides.shape1;
            // The key may have A and B the other way round from the manifold. Negating both
            // vectors keeps the normal pointing from B to A and the velocity meaning A minus B;
            // the records and shape positions are exchanged to match.
            if (sides.swapped) {
                normal = -normal;
                relative = -relative;
                std::swap(a, b);
                std::swap(shapeA, shapeB);
            }
            pair.bodyUserA = a->userId;
            pair.bodyUserB = b->userId;
            pair.shapeUserA = a->shapes.empty() ? 0 : a->shapes[shapeA].userId;
            pair.shapeUserB = b->shapes.empty() ? 0 : b->shapes[shapeB].userId;
            // The midpoint between the two surfaces is the same whichever body is A.
            pair.point = toGlm((onA + onB) * 0.5f);
            pair.normal = toGlm(normal);
            pair.relativeVelocity = toGlm(relative);
            pair.depth = point.getDistance();
            // Each point counts as one, and seal adds them up per pair.
            pair.pointCount = 1;
            contacts.add(pair);
            // A trigger child of a compound that otherwise collides must not push.
            if (trigger && solved) manifold->removeContactPoint(p);
        }
    }
    // Sealing here, before the solver runs, makes the pairs searchable when finishContacts brings
    // the impulses.
    contacts.seal();
    contactsScanned = true;
}

void PhysicsWorld::Impl::finishContacts() {
    // Without a new scan the current set is empty, and emitting it would report an exit for each
    // pair still touching.
    if (!contactsScanned) return;
    contactsScanned = false;
    // The solver has run: add the impulses it applied to the pairs found before it.
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& object0 = *manifold->getBody0();
        const btCollisionObject& object1 = *manifold->getBody1();
        if (!object0.hasContactResponse() || !object1.hasContactResponse()) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Repeats the touch limit of the scan, so a point not recorded there adds nothing to a
            // pair.
            if (point.getDistance() > kTouchDistance || point.getAppliedImpulse() <= 0.0f) continue;
            // A pair can span several points, so their impulses add up: 2 and 3 give 5. A key the
            // scan did not record is skipped.
            if (TouchingPair* pair = contacts.findCurrent(sidesOf(*this, object0, object1, point).key))
                pair->impulse += point.getAppliedImpulse();
        }
    }
    // Comes last so that enter and stay events carry the full impulses.
    contacts.emit(events);
}

} // namespace eng
