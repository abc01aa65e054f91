// The state of a contact that goes on, for callers that report it every step.

#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/physics_world_2d_impl.h"

namespace eng {

using namespace physics2d_detail;

bool PhysicsWorld2D::currentContact(ColliderId2D a, ColliderId2D b, ContactManifold2D& out) const {
    out = ContactManifold2D{};
    const ColliderSlot* colliderA = impl_->collider(a);
    const ColliderSlot* colliderB = impl_->collider(b);
    if (!colliderA || !colliderB) return false;
    b2Body* bodyA = impl_->bodies.at(colliderA->bodyIndex).body;
    b2Body* bodyB = impl_->bodies.at(colliderB->bodyIndex).body;
    // A static ground touches everything resting on it; the moving side has few contacts.
    bool walkB = bodyA->GetType() == b2_staticBody;
    b2Body* walked = walkB ? bodyB : bodyA;
    b2Body* other = walkB ? bodyA : bodyB;

    // Several pieces of a split polygon may touch; report the piece with the most points.
    b2Contact* best = nullptr;
    bool bestFlipped = false;
    for (b2ContactEdge* edge = walked->GetContactList(); edge; edge = edge->next) {
        if (edge->other != other || !edge->contact->IsTouching()) continue;
        b2Contact* contact = edge->contact;
        uint32_t indexA = colliderIndexOf(contact->GetFixtureA());
        uint32_t indexB = colliderIndexOf(contact->GetFixtureB());
        bool straight = indexA == a.index && indexB == b.index;
        bool flipped = indexA == b.index && indexB == a.index;
        if (!straight && !flipped) continue;
        if (!best || contact->GetManifold()->pointCount > best->GetManifold()->pointCount) {
            best = contact;
            bestFlipped = flipped;
        }
    }
    if (!best) return false;

    b2Vec2 relative = bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity();
    bool sensor = best->GetFixtureA()->IsSensor() || best->GetFixtureB()->IsSensor();
    if (!sensor && best->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        best->GetWorldManifold(&manifold);
        out.pointCount = best->GetManifold()->pointCount;
        for (int i = 0; i < out.pointCount; ++i)
            out.points[i] = toGlm(manifold.points[i]);
        out.normal = toGlm(bestFlipped ? -manifold.normal : manifold.normal);
        const b2Vec2& p = manifold.points[0];
        relative = bodyB->GetLinearVelocityFromWorldPoint(p) - bodyA->GetLinearVelocityFromWorldPoint(p);
    }
    out.relativeVelocity = toGlm(relative);
    return true;
}

} // namespace eng
