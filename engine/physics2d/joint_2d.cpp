/*
 * Ties a joint component to the physics system: enabling and disabling report it there, and the
 * queries go through world(), which is null while the joint has no id, so they return zero or
 * false until it is made.
 */
#include "engine/physics2d/joint_2d.h"

#include "engine/core/world.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace eng {

void Joint2D::OnEnable() {
    Physics2DSystem::of(World::require()).jointEnabled(*this);
}

void Joint2D::OnDisable() {
    if (Physics2DSystem* system = Physics2DSystem::current()) system->jointDisabled(*this);
}

PhysicsWorld2D* Joint2D::world() const {
    if (id_.isNull()) return nullptr;
    Physics2DSystem* system = Physics2DSystem::current();
    return system ? &system->backend() : nullptr;
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody = body;
    remake();
}

// world() needs id_ to find the backend, so the old joint is destroyed before the id is cleared.
// Resetting failed_ lets a refused joint be tried again.
void Joint2D::remake() {
    if (PhysicsWorld2D* w = world()) w->destroyJoint(id_);
    id_ = {};
    failed_ = false;
}

bool Joint2D::isActive() const {
    PhysicsWorld2D* w = world();
    return w && w->isValid(id_);
}

glm::vec2 Joint2D::reactionForce() const {
    PhysicsWorld2D* w = world();
    return w ? w->jointReactionForce(id_) : glm::vec2(0.0f);
}

float Joint2D::reactionTorque() const {
    PhysicsWorld2D* w = world();
    return w ? w->jointReactionTorque(id_) : 0.0f;
}

} // namespace eng
