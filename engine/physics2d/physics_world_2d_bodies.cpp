// Bodies: creation, state, forces.

#include <cmath>

#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/physics_world_2d_impl.h"

namespace eng {

using namespace physics2d_detail;

namespace {

// Maps body handles onto Box2D bodies. Every public method but createBody looks its handle up in
// the slot pool first; when no slot is found, setters do nothing and getters give back a neutral
// value such as zero, false, Static or the point passed in. The slot holds what Box2D does not
// keep for us: the user id, the collider list and a mass set by hand. Box2D recomputes mass from
// the shapes on several changes, so those changes must end in refreshMass to put the hand-set mass
// back.
b2BodyType toB2Type(BodyType2D type) {
    switch (type) {
    case BodyType2D::Static:
        return b2_staticBody;
    case BodyType2D::Kinematic:
        return b2_kinematicBody;
    case BodyType2D::Dynamic:
        break;
    }
    // Dynamic leaves the switch by its break, so a value outside the enum becomes dynamic as well.
    return b2_dynamicBody;
}

BodyType2D fromB2(b2BodyType type) {
    switch (type) {
    case b2_staticBody:
        return BodyType2D::Static;
    case b2_kinematicBody:
        return BodyType2D::Kinematic;
    case b2_dynamicBody:
        break;
    }
    return BodyType2D::Dynamic;
}

bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D lets sleeping bodies sleep through a teleport: wake whatever touched the body before and
// whatever overlaps it now, so nothing floats or passes through.
class WakeOverlapping final : public b2QueryCallback {
public:
    // The pointer is only compared, never owned; the object lives for one wakeAround call.
    explicit WakeOverlapping(const b2Body* self) : self_(self) {}
    // Returning true asks for the next overlap; false would end the query after the first one and
    // leave other neighbours asleep.
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody() != self_) fixture->GetBody()->SetAwake(true);
        return true;
    }

private:
    const b2Body* self_;
};

// Call this after the move. The contact list still names the old neighbours, because contacts are
// only updated during a step, while the broad-phase boxes already sit at the new place. Overlap is
// judged by boxes, so a near neighbour that does not really touch may wake too.
void wakeAround(b2World& world, b2Body* body) {
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    if (!body->IsEnabled()) return; // no broad-phase entries to look around with
    WakeOverlapping wake(body);
    // A chain shape has one box per segment, so an open chain of 5 vertices needs 4 queries;
    // circles and polygons have a single child.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            world.QueryAABB(&wake, fixture->GetAABB(child));
}

} // namespace

// Recomputes mass, centre and inertia from the shapes, then scales them to the hand-set mass. With
// shapes giving mass 2 and inertia 3, an override of 10 makes the ratio 5 and the inertia 15; the
// centre stays where the shapes put it.
void PhysicsWorld2D::Impl::refreshMass(BodySlot& slot) {
    b2Body* body = slot.body;
    body->ResetMassData();
    // Zero means no override. Static and kinematic bodies have no mass to replace, but the
    // override stays in the slot for when the body turns dynamic.
    if (slot.massOverride <= 0.0f || body->GetType() != b2_dynamicBody) return;
    b2MassData mass;
    body->GetMassData(&mass);
    // Without mass from the shapes there is nothing to divide by, so the inertia is left unscaled.
    float ratio = mass.mass > 0.0f ? slot.massOverride / mass.mass : 1.0f;
    mass.mass = slot.massOverride;
    mass.I *= ratio;
    body->SetMassData(&mass);
}

BodyId2D PhysicsWorld2D::createBody(const BodyDef2D& def) {
    // Checked before a slot is taken, so a refused definition leaves nothing to undo. Box2D itself
    // only asserts on such values.
    if (!finite(def.position) || !std::isfinite(def.angle) || !finite(def.linearVelocity) ||
        !std::isfinite(def.angularVelocity)) {
        impl_->fail("body has a position, angle or velocity that is not a finite number");
        return {};
    }
    uint32_t index = impl_->bodies.acquire();
    BodySlot& slot = impl_->bodies.at(index);

    b2BodyDef bd;
    bd.type = toB2Type(def.type);
    bd.position = toB2(def.position);
    bd.angle = def.angle;
    bd.linearVelocity = toB2(def.linearVelocity);
    bd.angularVelocity = def.angularVelocity;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.enabled = def.enabled;
    bd.allowSleep = def.allowSleep;
    // Leads from a Box2D body back to its slot.
    bd.userData.pointer = index;

    slot.body = impl_->world.CreateBody(&bd);
    slot.userId = def.userId;
    return impl_->bodyId(index);
}

// Takes the body apart in a fixed order: joint slots, the Box2D body, collider slots, and the
// body's own slot last.
void PhysicsWorld2D::destroyBody(BodyId2D id) {
    BodySlot* slot = impl_->body(id);
    if (!slot) return;
    b2Body* body = slot->body;
    // DestroyBody also frees the attached joints, so their slot indices have to be read before it
    // runs.
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
        impl_->joints.release(static_cast<uint32_t>(edge->joint->GetUserData().pointer));
    // Box2D ends the touching contacts here, while the collider slots still name them.
    impl_->world.DestroyBody(body);
    // The fixtures went with the body, so only the bookkeeping is left; destroyFixtures must not
    // run on these colliders, whose fixture pointers are now stale.
    std::vector<uint32_t> colliders = std::move(slot->colliders);
    for (uint32_t colliderIndex : colliders) {
        impl_->detachMaterial(colliderIndex);
        impl_->colliders.release(colliderIndex);
    }
    impl_->bodies.release(id.index);
}

bool PhysicsWorld2D::isValid(BodyId2D id) const {
    return impl_->body(id) != nullptr;
}

// Zero also comes back for a body created with user id 0; use isValid to tell the two apart.
uint64_t PhysicsWorld2D::bodyUserId(BodyId2D id) const {
    const BodySlot* slot = impl_->body(id);
    return slot ? slot->userId : 0;
}

BodyType2D PhysicsWorld2D::bodyType(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? fromB2(body->GetType()) : BodyType2D::Static;
}

void PhysicsWorld2D::setBodyType(BodyId2D id, BodyType2D type) {
    BodySlot* slot = impl_->body(id);
    // Setting the same type again must not disturb contacts, so it stops here.
    if (!slot || slot->body->GetType() == toB2Type(type)) return;
    // Box2D drops the body's contacts on a type change; pairs still touching afterwards stay quiet.
    impl_->recorder.holdEnds(2);
    slot->body->SetType(toB2Type(type));
    impl_->recorder.releaseEnds();
    // SetType recomputes the mass from the shapes. A body with an override of 10 that goes static
    // and then dynamic again weighs 10 once more.
    impl_->refreshMass(*slot);
}

glm::vec2 PhysicsWorld2D::bodyPosition(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? toGlm(body->GetPosition()) : glm::vec2(0.0f);
}

float PhysicsWorld2D::bodyAngle(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? body->GetAngle() : 0.0f;
}

// Goes through setBodyTransform with the present angle, so that the neighbours are woken here too.
void PhysicsWorld2D::setBodyPosition(BodyId2D id, glm::vec2 position) {
    if (b2Body* body = impl_->b2body(id)) setBodyTransform(id, position, body->GetAngle());
}

void PhysicsWorld2D::setBodyAngle(BodyId2D id, float angle) {
    if (b2Body* body = impl_->b2body(id)) setBodyTransform(id, toGlm(body->GetPosition()), angle);
}

void PhysicsWorld2D::setBodyTransform(BodyId2D id, glm::vec2 position, float angle) {
    b2Body* body = impl_->b2body(id);
    if (!body) return;
    body->SetTransform(toB2(position), angle);
    wakeAround(impl_->world, body);
}

glm::vec2 PhysicsWorld2D::bodyLinearVelocity(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? toGlm(body->GetLinearVelocity()) : glm::vec2(0.0f);
}

// Box2D ignores this for static bodies. A velocity other than zero wakes the body; zero does not.
void PhysicsWorld2D::setBodyLinearVelocity(BodyId2D id, glm::vec2 velocity) {
    if (b2Body* body = impl_->b2body(id)) body->SetLinearVelocity(toB2(velocity));
}

float PhysicsWorld2D::bodyAngularVelocity(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? body->GetAngularVelocity() : 0.0f;
}

void PhysicsWorld2D::setBodyAngularVelocity(BodyId2D id, float radiansPerSecond) {
    if (b2Body* body = impl_->b2body(id)) body->SetAngularVelocity(radiansPerSecond);
}

// Adds the spin's share to the linear velocity. At velocity (1, 0) and 2 rad/s, a point 3 units
// above the centre of mass moves at (1 - 6, 0) = (-5, 0).
glm::vec2 PhysicsWorld2D::bodyPointVelocity(BodyId2D id, glm::vec2 worldPoint) const {
    b2Body* body = impl_->b2body(id);
    return body ? toGlm(body->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : glm::vec2(0.0f);
}

float PhysicsWorld2D::bodyGravityScale(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? body->GetGravityScale() : 0.0f;
}

void PhysicsWorld2D::setBodyGravityScale(BodyId2D id, float scale) {
    b2Body* body = impl_->b2body(id);
    // Leaving early on an equal value lets a caller set the scale every frame without keeping the
    // body awake.
    if (!body || body->GetGravityScale() == scale) return;
    body->SetGravityScale(scale);
    // A body resting with gravity off would otherwise sleep on in mid-air.
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

float PhysicsWorld2D::bodyLinearDamping(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? body->GetLinearDamping() : 0.0f;
}

void PhysicsWorld2D::setBodyLinearDamping(BodyId2D id, float damping) {
    if (b2Body* body = impl_->b2body(id)) body->SetLinearDamping(damping);
}

float PhysicsWorld2D::bodyAngularDamping(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? body->GetAngularDamping() : 0.0f;
}

void PhysicsWorld2D::setBodyAngularDamping(BodyId2D id, float damping) {
    if (b2Body* body = impl_->b2body(id)) body->SetAngularDamping(damping);
}

bool PhysicsWorld2D::bodyFixedRotation(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body && body->IsFixedRotation();
}

void PhysicsWorld2D::setBodyFixedRotation(BodyId2D id, bool fixed) {
    BodySlot* slot = impl_->body(id);
    if (!slot || slot->body->IsFixedRotation() == fixed) return;
    slot->body->SetFixedRotation(fixed); // resets the mass data
    // Puts back the hand-set mass which that reset has just dropped.
    impl_->refreshMass(*slot);
}

bool PhysicsWorld2D::bodyIsBullet(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body && body->IsBullet();
}

// Box2D sweeps a bullet against other dynamic bodies as well, so a fast one does not skip through
// them between steps, at extra cost.
void PhysicsWorld2D::setBodyBullet(BodyId2D id, bool bullet) {
    if (b2Body* body = impl_->b2body(id)) body->SetBullet(bullet);
}

bool PhysicsWorld2D::bodyEnabled(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body && body->IsEnabled();
}

// Disabling removes the body from the broad-phase and ends its contacts; after enabling, contacts
// form again at the next step.
void PhysicsWorld2D::setBodyEnabled(BodyId2D id, bool enabled) {
    if (b2Body* body = impl_->b2body(id)) body->SetEnabled(enabled);
}

bool PhysicsWorld2D::bodyAwake(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body && body->IsAwake();
}

// Putting a body to sleep also zeroes its velocities and any force gathered so far.
void PhysicsWorld2D::setBodyAwake(BodyId2D id, bool awake) {
    b2Body* body = impl_->b2body(id);
    if (body && body->GetType() != b2_staticBody) body->SetAwake(awake);
}

float PhysicsWorld2D::bodyMass(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? body->GetMass() : 0.0f;
}

void PhysicsWorld2D::setBodyMass(BodyId2D id, float mass) {
    BodySlot* slot = impl_->body(id);
    if (!slot) return;
    // Zero, negative, infinite and NaN values all clear the override, which returns the body to
    // the mass of its shapes.
    slot->massOverride = mass > 0.0f && std::isfinite(mass) ? mass : 0.0f;
    impl_->refreshMass(*slot);
}

float PhysicsWorld2D::bodyInertia(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    if (!body) return 0.0f;
    // Box2D reports inertia about the body origin.
    b2Vec2 c = body->GetLocalCenter();
    // Moves the inertia to the centre of mass by the parallel axis rule. With mass 2, centre (3,
    // 0) and 20 about the origin, the result is 20 - 2 * 9 = 2.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

// The centre of mass, which differs from bodyPosition when the shapes are not balanced around the
// body origin.
glm::vec2 PhysicsWorld2D::bodyWorldCenter(BodyId2D id) const {
    b2Body* body = impl_->b2body(id);
    return body ? toGlm(body->GetWorldCenter()) : glm::vec2(0.0f);
}

glm::vec2 PhysicsWorld2D::bodyWorldPoint(BodyId2D id, glm::vec2 localPoint) const {
    b2Body* body = impl_->b2body(id);
    return body ? toGlm(body->GetWorldPoint(toB2(localPoint))) : localPoint;
}

glm::vec2 PhysicsWorld2D::bodyLocalPoint(BodyId2D id, glm::vec2 worldPoint) const {
    b2Body* body = impl_->b2body(id);
    return body ? toGlm(body->GetLocalPoint(toB2(worldPoint))) : worldPoint;
}

// The true wakes the body; Box2D drops a force applied to a sleeping one. Bodies that are not
// dynamic ignore forces and impulses.
void PhysicsWorld2D::applyForce(BodyId2D id, glm::vec2 force) {
    if (b2Body* body = impl_->b2body(id)) body->ApplyForceToCenter(toB2(force), true);
}

// Off the centre of mass the force also turns the body: (0, 10) applied 2 units to the right of it
// adds a torque of 20.
void PhysicsWorld2D::applyForceAt(BodyId2D id, glm::vec2 force, glm::vec2 worldPoint) {
    if (b2Body* body = impl_->b2body(id)) body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

// Changes the velocity at once by impulse / mass: an impulse of 6 on a mass of 2 adds 3, whatever
// the step length.
void PhysicsWorld2D::applyImpulse(BodyId2D id, glm::vec2 impulse) {
    if (b2Body* body = impl_->b2body(id)) body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void PhysicsWorld2D::applyImpulseAt(BodyId2D id, glm::vec2 impulse, glm::vec2 worldPoint) {
    if (b2Body* body = impl_->b2body(id)) body->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
}

void PhysicsWorld2D::applyTorque(BodyId2D id, float torque) {
    if (b2Body* body = impl_->b2body(id)) body->ApplyTorque(torque, true);
}

// Changes the spin at once by impulse / inertia; a body with fixed rotation does not respond.
void PhysicsWorld2D::applyAngularImpulse(BodyId2D id, float impulse) {
    if (b2Body* body = impl_->b2body(id)) body->ApplyAngularImpulse(impulse, true);
}

} // namespace eng
