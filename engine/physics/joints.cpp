// Joints between bodies: hinges, fixed joints and cone-twist joints, optionally breakable.

#include <cmath>

#include "engine/physics/world_impl.h"

namespace eng {

using namespace physics_detail;

namespace {

// A frame at anchor whose constraint axis (Z for Bullet's hinge, X for its cone twist) is axis.
btTransform jointFrame(const btVector3& anchor, btVector3 axis, JointType type) {
    // A zero axis has no direction and would divide by zero in normalize, so X stands in.
    if (axis.fuzzyZero()) axis.setValue(1, 0, 0);
    axis.normalize();
    btVector3 p, q;
    // Fills p and q with unit vectors at right angles to axis; q is not needed, since the third
    // vector comes from a cross product.
    btPlaneSpace1(axis, p, q);
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    if (type == JointType::Hinge) {
        const btVector3 y = axis.cross(p);
        // setValue takes rows, so reading down the columns gives p, y, axis. That puts the hinge
        // axis on Z, and p x y = axis keeps the basis right-handed.
        basis.setValue(p.x(), y.x(), axis.x(), p.y(), y.y(), axis.y(), p.z(), y.z(), axis.z());
    } else if (type == JointType::Cone) {
        const btVector3 z = axis.cross(p);
        // The same layout with the axis in the first column, so it becomes X. A fixed joint skips
        // both branches and keeps the identity basis.
        basis.setValue(axis.x(), p.x(), z.x(), axis.y(), p.y(), z.y(), axis.z(), p.z(), z.z());
    }
    return btTransform(basis, anchor);
}

} // namespace

JointId PhysicsWorld::createJoint(const JointDesc& desc) {
    Impl& w = *impl_;
    BodyRecord* a = w.find(desc.bodyA);
    BodyRecord* b = desc.bodyB ? w.find(desc.bodyB) : nullptr;
    // A bodyB that is named but not found fails here; treating it as empty would silently tie body
    // A to the world.
    if (!a || (desc.bodyB && !b) || a == b) return {};
    if (!a->isDynamic() && !(b && b->isDynamic())) return {};

    // A body that is not moving is replaced by Bullet's shared fixed body, as is an empty bodyB.
    btRigidBody& rigidA = a->isMoving() ? *a->rigid : btTypedConstraint::getFixedBody();
    btRigidBody& rigidB = b && b->isMoving() ? *b->rigid : btTypedConstraint::getFixedBody();
    const btTransform frameWorld = w.bodyPose(*a) * jointFrame(toBt(desc.anchor), toBt(desc.axis), desc.type);
    const btTransform frameA = rigidA.getWorldTransform().inverse() * frameWorld;
    const btTransform frameB = rigidB.getWorldTransform().inverse() * frameWorld;

    std::unique_ptr<btTypedConstraint> constraint;
    switch (desc.type) {
    case JointType::Hinge: {
        auto hinge = std::make_unique<btHingeConstraint>(rigidA, rigidB, frameA, frameB, false);
        if (desc.useLimits) hinge->setLimit(desc.lowerLimit, desc.upperLimit);
        constraint = std::move(hinge);
        break;
    }
    case JointType::Fixed:
        constraint = std::make_unique<btFixedConstraint>(rigidA, rigidB, frameA, frameB);
        break;
    case JointType::Cone: {
        auto cone = std::make_unique<btConeTwistConstraint>(rigidA, rigidB, frameA, frameB);
        cone->setLimit(desc.swingLimit1, desc.swingLimit2, desc.twistLimit);
        constraint = std::move(cone);
        break;
    }
    }

    uint32_t index;
    if (!w.freeJoints.empty()) {
        index = w.freeJoints.back();
        w.freeJoints.pop_back();
    } else {
        index = uint32_t(w.joints.size());
        w.joints.emplace_back();
    }
    JointRecord& joint = w.joints[index];
    // Generation 0 marks an empty id in isValid, so a counter that wraps to 0 moves on to 1. The
    // value is taken before the record is reset below, which would lose it.
    const uint32_t generation = joint.generation + 1 == 0 ? 1 : joint.generation + 1;
    joint = JointRecord{};
    joint.generation = generation;
    joint.alive = true;
    joint.type = desc.type;
    joint.bodyA = desc.bodyA.index;
    // The 0 is only a filler and also a possible body index, so readers must test hasBodyB first.
    joint.bodyB = b ? desc.bodyB.index : 0;
    joint.hasBodyB = b != nullptr;
    joint.enableCollision = desc.enableCollision;
    joint.breakForce = desc.breakForce;
    joint.userId = desc.userId;
    joint.constraint = std::move(constraint);
    // Adds the constraint to the world, but only if the bodies it joins are enabled; otherwise it
    // waits for a later sync.
    w.syncJointMembership(desc.bodyA.index);
    return JointId{index, generation};
}

void PhysicsWorld::destroyJoint(JointId id) {
    Impl& w = *impl_;
    if (!isValid(id)) return;
    JointRecord& joint = w.joints[id.index];
    // The world holds a plain pointer to the constraint, so it must be removed before the reset
    // below frees it.
    if (joint.inWorld) w.world->removeConstraint(joint.constraint.get());
    // Bodies it held may be resting against nothing now.
    joint.constraint->getRigidBodyA().activate(true);
    joint.constraint->getRigidBodyB().activate(true);
    joint.constraint.reset();
    joint.alive = false;
    joint.inWorld = false;
    // The slot keeps its generation. An old id fails on alive now, and on the generation once the
    // slot is reused.
    w.freeJoints.push_back(id.index);
}

bool PhysicsWorld::isValid(JointId id) const {
    const auto& joints = impl_->joints;
    return id.generation != 0 && id.index < joints.size() && joints[id.index].alive &&
           joints[id.index].generation == id.generation;
}

bool PhysicsWorld::isBroken(JointId id) const {
    return isValid(id) && impl_->joints[id.index].broken;
}

float PhysicsWorld::hingeAngle(JointId id) {
    if (!isValid(id)) return 0.0f;
    JointRecord& joint = impl_->joints[id.index];
    if (joint.type != JointType::Hinge) return 0.0f;
    return static_cast<btHingeConstraint&>(*joint.constraint).getHingeAngle();
}

void PhysicsWorld::Impl::syncJointMembership(uint32_t bodyIndex) {
    for (auto& joint : joints) {
        if (!joint.alive || (joint.bodyA != bodyIndex && !(joint.hasBodyB && joint.bodyB == bodyIndex)))
            continue;
        // A joint belongs in the world only while it is unbroken and its bodies are enabled.
        // Comparing this with inWorld avoids adding or removing a constraint twice.
        const bool wanted =
            !joint.broken && bodies[joint.bodyA].enabled && (!joint.hasBodyB || bodies[joint.bodyB].enabled);
        if (wanted == joint.inWorld) continue;
        if (wanted) {
            // Bullet's second argument disables collision between the linked bodies, so the flag
            // is inverted.
            world->addConstraint(joint.constraint.get(), !joint.enableCollision);
        } else {
            world->removeConstraint(joint.constraint.get());
        }
        joint.inWorld = wanted;
    }
}

// Call this while the bodies' Bullet objects still exist, because both ends of each constraint are
// woken before it is freed.
void PhysicsWorld::Impl::destroyJointsOf(uint32_t bodyIndex) {
    for (uint32_t i = 0; i < joints.size(); ++i) {
        JointRecord& joint = joints[i];
        if (!joint.alive || (joint.bodyA != bodyIndex && !(joint.hasBodyB && joint.bodyB == bodyIndex)))
            continue;
        if (joint.inWorld) world->removeConstraint(joint.constraint.get());
        joint.constraint->getRigidBodyA().activate(true);
        joint.constraint->getRigidBodyB().activate(true);
        joint.constraint.reset();
        joint.alive = false;
        joint.inWorld = false;
        freeJoints.push_back(i);
    }
}

void PhysicsWorld::Impl::prepareJointsForStep(float dt) {
    // Bullet breaks on impulse per step; our limit is a force, so it depends on the step.
    for (auto& joint : joints) {
        if (!joint.alive || !std::isfinite(joint.breakForce)) continue;
        // A limit of 600 N with a step of 0.02 s gives a threshold of 12 N s. Unbreakable joints
        // have an infinite force and are skipped above.
        joint.constraint->setBreakingImpulseThreshold(joint.breakForce * dt);
    }
}

void PhysicsWorld::Impl::collectBrokenJoints() {
    for (uint32_t i = 0; i < joints.size(); ++i) {
        JointRecord& joint = joints[i];
        // Bullet disables a constraint whose impulse passes the threshold, so a disabled one still
        // in the world has just broken.
        if (!joint.alive || !joint.inWorld || joint.broken || joint.constraint->isEnabled()) continue;
        // This keeps syncJointMembership from adding it back. The record stays alive, so the id in
        // the event is still valid until destroyJoint.
        joint.broken = true;
        world->removeConstraint(joint.constraint.get());
        joint.inWorld = false;
        breaks.push_back(JointBreakEvent{JointId{i, joint.generation}, joint.userId});
    }
}

} // namespace eng
