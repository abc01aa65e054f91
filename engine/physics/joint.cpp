/*
 * Ties a joint component's life to the physics system: enabling registers it, disabling withdraws
 * it, and a setter has an active joint remade. An inactive joint just keeps the new value for when
 * it is enabled.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

void Joint::OnEnable() {
    PhysicsSystem::current().enableJoint(*this);
}

void Joint::OnDisable() {
    // The system may already be gone at shutdown, so this must not assume one.
    if (PhysicsSystem* system = PhysicsSystem::currentIfAny()) system->disableJoint(*this);
}

bool Joint::isMade() const {
    PhysicsSystem* system = PhysicsSystem::currentIfAny();
    // A broken joint's id stays valid until it is destroyed, hence both tests.
    return joint_ && system && system->backend().isValid(joint_) && !system->backend().isBroken(joint_);
}

void Joint::jointChanged() {
    if (isActiveAndEnabled()) PhysicsSystem::current().remakeJoint(*this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody = body;
    jointChanged();
}

void Joint::setAnchor(glm::vec3 a) {
    anchor = a;
    jointChanged();
}

void Joint::setAxis(glm::vec3 a) {
    axis = a;
    jointChanged();
}

void Joint::setBreakForce(float f) {
    breakForce = f;
    jointChanged();
}

} // namespace eng
