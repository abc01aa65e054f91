/*
 * Passes the collider's enabling, disabling, destruction and data changes on to the physics
 * system, and works out world bounds from the local ones without needing a shape. Teardown asks
 * for the system with currentIfAny and does nothing when there is none.
 */
#include "engine/physics/collider.h"

#include <glm/mat4x4.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_system.h"

namespace eng {

void Collider::OnEnable() {
    PhysicsSystem::current().enableCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* system = PhysicsSystem::currentIfAny()) system->disableCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsSystem* system = PhysicsSystem::currentIfAny()) system->colliderDestroyed(*this);
}

void Collider::shapeChanged() {
    if (isActiveAndEnabled()) PhysicsSystem::current().refreshCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    isTrigger = trigger;
    // Changes the existing shape in place instead of rebuilding it; without a shape just the field
    // is stored.
    if (shape_) PhysicsSystem::current().backend().setShapeTrigger(body_, shape_, trigger);
}

void Collider::setCenter(glm::vec3 c) {
    center = c;
    shapeChanged();
}

ColliderBounds Collider::bounds() const {
    glm::vec3 lo, hi;
    localBounds(lo, hi);
    const glm::mat4& m = transform().localToWorld();
    const glm::vec3 middle = (lo + hi) * 0.5f;
    const glm::vec3 half = (hi - lo) * 0.5f;
    ColliderBounds b;
    b.center = glm::vec3(m * glm::vec4(middle, 1.0f));
    // Sums the absolute contribution of the three local axes: half sizes (1, 2, 3) turned 90
    // degrees about Z become (2, 1, 3).
    for (int axis = 0; axis < 3; ++axis)
        b.extents[axis] =
            std::abs(m[0][axis]) * half.x + std::abs(m[1][axis]) * half.y + std::abs(m[2][axis]) * half.z;
    return b;
}

} // namespace eng
