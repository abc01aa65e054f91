// Joints. Box2D's body A is our connected body (or the world) and its body B is ours, so Box2D's
// angles, motor direction and reaction forces read from our body's point of view.

#include <algorithm>
#include <cmath>

#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/physics_world_2d_impl.h"

namespace eng {

using namespace physics2d_detail;

namespace {

// resolveBodies fills this. Both pointers are non-null and differ only once it has returned true.
struct JointBodies {
    b2Body* body = nullptr;
    b2Body* connected = nullptr;
};

// Turns two body ids into Box2D bodies for the create methods. A null connected id stands for the
// world, so the ground body takes its place. Failure is recorded through fail, and out may then be
// half filled, so callers return an empty id without reading it.
bool resolveBodies(PhysicsWorld2D::Impl& impl, BodyId2D body, BodyId2D connected, JointBodies& out) {
    out.body = impl.b2body(body);
    out.connected = connected.isNull() ? impl.groundBody() : impl.b2body(connected);
    if (!out.body || !out.connected) {
        impl.fail("joint body is not valid");
        return false;
    }
    // Box2D asserts that the two bodies of a joint differ, so this has to be caught before
    // CreateJoint.
    if (out.body == out.connected) {
        impl.fail("joint connects a body to itself");
        return false;
    }
    return true;
}

// Last step of both create methods. It expects a definition whose bodies have already been
// checked, and keeps what Box2D doesn't store for us: our type, the distance mode and the user id.
JointId2D addJoint(PhysicsWorld2D::Impl& impl, b2JointDef& def, JointType2D type, DistanceMode mode,
                   uint64_t userId) {
    uint32_t index = impl.joints.acquire();
    JointSlot& slot = impl.joints.at(index);
    // Set before CreateJoint, which copies the user data into the new joint. The joint carries its
    // slot index, not a pointer to the slot.
    def.userData.pointer = index;
    slot.joint = impl.world.CreateJoint(&def);
    slot.type = type;
    slot.distanceMode = mode;
    slot.userId = userId;
    return {index, slot.generation};
}

// Changes the length of a live joint while keeping the range its mode was created with. The caller
// has already refused negative and non-finite distances.
void setDistance(b2DistanceJoint* joint, DistanceMode mode, float distance) {
    joint->SetLength(distance);
    switch (mode) {
    case DistanceMode::Rigid:
        // Box2D holds max at or above min. Going from 2 to 1 without this line, SetMaxLength(1)
        // would stay at 2 and the joint would end with a range of 1 to 2 instead of a fixed 1.
        joint->SetMinLength(0.0f); // let max move freely before pinning both
        joint->SetMaxLength(distance);
        joint->SetMinLength(distance);
        break;
    case DistanceMode::Rope:
        // Min keeps the low value from creation, so the bodies may still come closer together.
        joint->SetMaxLength(distance);
        break;
    // The range was left wide open at creation, so the rest length set above is all that changes.
    case DistanceMode::Spring:
        break;
    }
}

} // namespace

JointId2D PhysicsWorld2D::createHingeJoint(const HingeJointDef2D& def) {
    JointBodies bodies;
    if (!resolveBodies(*impl_, def.body, def.connectedBody, bodies)) return {};
    // Written as a negated <= so that a NaN limit is refused too. Equal limits pass and lock the
    // hinge at one angle.
    if (def.enableLimits && !(def.lowerAngle <= def.upperAngle)) {
        impl_->fail("hinge lower angle is above its upper angle");
        return {};
    }
    b2RevoluteJointDef jd;
    jd.bodyA = bodies.connected;
    jd.bodyB = bodies.body;
    jd.localAnchorA = toB2(def.connectedAnchor);
    jd.localAnchorB = toB2(def.anchor);
    // Without a given reference the present pose counts as angle zero. With our body at 1.5 rad
    // and the connected one at 0.5, the reference is 1.0 and the hinge reads 1.5 - 0.5 - 1.0 = 0.
    jd.referenceAngle = def.referenceAngle.value_or(bodies.body->GetAngle() - bodies.connected->GetAngle());
    jd.enableLimit = def.enableLimits;
    jd.lowerAngle = def.lowerAngle;
    jd.upperAngle = def.upperAngle;
    jd.enableMotor = def.enableMotor;
    jd.motorSpeed = def.motorSpeed;
    jd.maxMotorTorque = def.maxMotorTorque;
    jd.collideConnected = def.collideConnected;
    // The distance mode means nothing for a hinge; jointDistance and setJointDistance turn hinges
    // away before reading it.
    return addJoint(*impl_, jd, JointType2D::Hinge, DistanceMode::Rigid, def.userId);
}

JointId2D PhysicsWorld2D::createDistanceJoint(const DistanceJointDef2D& def) {
    JointBodies bodies;
    if (!resolveBodies(*impl_, def.body, def.connectedBody, bodies)) return {};
    b2Vec2 worldAnchor = bodies.body->GetWorldPoint(toB2(def.anchor));
    b2Vec2 worldConnected = bodies.connected->GetWorldPoint(toB2(def.connectedAnchor));
    // Without a given distance the joint keeps the bodies as far apart as their anchors are now.
    float distance = def.distance.value_or((worldAnchor - worldConnected).Length());
    if (!std::isfinite(distance) || distance < 0.0f) {
        impl_->fail("distance joint distance must be a finite number, zero or more");
        return {};
    }
    bool spring = def.frequency > 0.0f;
    // maxDistanceOnly is tested first, so it wins over a positive frequency.
    DistanceMode mode = def.maxDistanceOnly ? DistanceMode::Rope
                        : spring            ? DistanceMode::Spring
                                            : DistanceMode::Rigid;

    b2DistanceJointDef jd;
    jd.bodyA = bodies.connected;
    jd.bodyB = bodies.body;
    jd.localAnchorA = toB2(def.connectedAnchor);
    jd.localAnchorB = toB2(def.anchor);
    jd.length = distance;
    // For a distance of 3 the allowed range is 3 to 3 when rigid, 0 to 3 for a rope, and 0 to the
    // largest float for a spring, which is then held by its stiffness alone.
    jd.minLength = mode == DistanceMode::Rigid ? distance : 0.0f;
    jd.maxLength = mode == DistanceMode::Spring ? b2_maxFloat : distance;
    // b2LinearStiffness works from the masses of both bodies, so bodyA and bodyB must be set by
    // now.
    if (spring)
        b2LinearStiffness(jd.stiffness, jd.damping, def.frequency, def.dampingRatio, jd.bodyA, jd.bodyB);
    jd.collideConnected = def.collideConnected;
    return addJoint(*impl_, jd, JointType2D::Distance, mode, def.userId);
}

void PhysicsWorld2D::destroyJoint(JointId2D id) {
    JointSlot* slot = impl_->joint(id);
    if (!slot) return;
    // The Box2D joint goes first, while the slot still holds its pointer. The slot is then free
    // for reuse.
    impl_->world.DestroyJoint(slot->joint);
    impl_->joints.release(id.index);
}

bool PhysicsWorld2D::isValid(JointId2D id) const {
    return impl_->joint(id) != nullptr;
}

// An unknown id also answers Hinge, so check isValid first where the difference matters.
JointType2D PhysicsWorld2D::jointType(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    return slot ? slot->type : JointType2D::Hinge;
}

uint64_t PhysicsWorld2D::jointUserId(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    return slot ? slot->userId : 0;
}

// Anchor B is the one on our body. An unknown id gives the origin, which is also a possible real
// answer.
glm::vec2 PhysicsWorld2D::jointWorldAnchor(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    return slot ? toGlm(slot->joint->GetAnchorB()) : glm::vec2(0.0f);
}

glm::vec2 PhysicsWorld2D::jointConnectedWorldAnchor(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    return slot ? toGlm(slot->joint->GetAnchorA()) : glm::vec2(0.0f);
}

// Box2D stores the impulse of the last step, and the inverse time step turns it into a force: an
// impulse of 0.5 at 60 steps a second is a force of 30.
glm::vec2 PhysicsWorld2D::jointReactionForce(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    return slot ? toGlm(slot->joint->GetReactionForce(impl_->lastInvDt)) : glm::vec2(0.0f);
}

float PhysicsWorld2D::jointReactionTorque(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    return slot ? slot->joint->GetReactionTorque(impl_->lastInvDt) : 0.0f;
}

namespace {

// The type check is what makes the static_cast valid. A null slot and a joint of another type both
// give null, so the hinge methods need a single test.
b2RevoluteJoint* hinge(const JointSlot* slot) {
    return slot && slot->type == JointType2D::Hinge ? static_cast<b2RevoluteJoint*>(slot->joint) : nullptr;
}

b2DistanceJoint* distanceJoint(const JointSlot* slot) {
    return slot && slot->type == JointType2D::Distance ? static_cast<b2DistanceJoint*>(slot->joint) : nullptr;
}

} // namespace

float PhysicsWorld2D::hingeAngle(JointId2D id) const {
    b2RevoluteJoint* joint = hinge(impl_->joint(id));
    return joint ? joint->GetJointAngle() : 0.0f;
}

float PhysicsWorld2D::hingeSpeed(JointId2D id) const {
    b2RevoluteJoint* joint = hinge(impl_->joint(id));
    return joint ? joint->GetJointSpeed() : 0.0f;
}

void PhysicsWorld2D::setHingeLimits(JointId2D id, bool enable, float lowerAngle, float upperAngle) {
    b2RevoluteJoint* joint = hinge(impl_->joint(id));
    if (!joint) return;
    // Box2D asserts lower <= upper. Swapped limits are put in order here, so 1 and -1 become -1 to
    // 1, whereas createHingeJoint refuses them.
    joint->SetLimits(std::min(lowerAngle, upperAngle), std::max(lowerAngle, upperAngle));
    joint->EnableLimit(enable);
    // A sleeping body is not solved; waking ours lets the new limits act on the next step.
    joint->GetBodyB()->SetAwake(true);
}

// The joint angle is our body's angle minus the connected one's, so a positive speed turns our
// body counter-clockwise relative to the other.
void PhysicsWorld2D::setHingeMotor(JointId2D id, bool enable, float speed, float maxTorque) {
    b2RevoluteJoint* joint = hinge(impl_->joint(id));
    if (!joint) return;
    joint->SetMotorSpeed(speed);
    joint->SetMaxMotorTorque(maxTorque);
    joint->EnableMotor(enable);
    joint->GetBodyB()->SetAwake(true);
}

float PhysicsWorld2D::hingeMotorTorque(JointId2D id) const {
    b2RevoluteJoint* joint = hinge(impl_->joint(id));
    return joint ? joint->GetMotorTorque(impl_->lastInvDt) : 0.0f;
}

float PhysicsWorld2D::jointDistance(JointId2D id) const {
    const JointSlot* slot = impl_->joint(id);
    b2DistanceJoint* joint = distanceJoint(slot);
    if (!joint) return 0.0f;
    // A rope is defined by its upper limit, the other modes by their rest length.
    return slot->distanceMode == DistanceMode::Rope ? joint->GetMaxLength() : joint->GetLength();
}

// A bad distance is ignored without an error and the joint keeps its old one. The mode chosen at
// creation can't be changed here.
void PhysicsWorld2D::setJointDistance(JointId2D id, float distance) {
    const JointSlot* slot = impl_->joint(id);
    b2DistanceJoint* joint = distanceJoint(slot);
    if (!joint || !std::isfinite(distance) || distance < 0.0f) return;
    setDistance(joint, slot->distanceMode, distance);
    joint->GetBodyB()->SetAwake(true);
}

} // namespace eng
