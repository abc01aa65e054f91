/*
 * Links a 2D collider to the physics system, which holds the backend shape. Setters store the
 * field first and pass the change on only while a system exists and the collider is registered;
 * otherwise just the field changes. Queries follow the same condition.
 */
#include "engine/physics2d/collider_2d.h"

#include "engine/core/world.h"
#include "engine/physics2d/physics2d_system.h"

namespace eng {

void Collider2D::OnEnable() {
    Physics2DSystem::of(World::require()).colliderEnabled(*this);
}

// Unlike enabling, this does not require a world, so it does nothing when the system no longer
// exists.
void Collider2D::OnDisable() {
    if (Physics2DSystem* system = Physics2DSystem::current()) system->colliderDisabled(*this);
}

void Collider2D::setTrigger(bool trigger) {
    isTrigger = trigger;
    if (Physics2DSystem* system = Physics2DSystem::current(); system && registered_)
        system->backend().setColliderTrigger(id_, trigger);
}

void Collider2D::setSharedMaterial(AssetRef<PhysicsMaterial2D> material) {
    sharedMaterial = std::move(material);
    if (Physics2DSystem* system = Physics2DSystem::current(); system && registered_)
        system->materialChanged(*this);
}

void Collider2D::setOffset(glm::vec2 value) {
    offset = value;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    if (Physics2DSystem* system = Physics2DSystem::current(); system && registered_)
        system->shapeChanged(*this);
}

// Without a registered shape this returns a default Aabb2D, so callers cannot tell that case from
// the value alone.
Aabb2D Collider2D::bounds() const {
    Physics2DSystem* system = Physics2DSystem::current();
    return system && registered_ ? system->backend().colliderBounds(id_) : Aabb2D{};
}

// An unregistered collider touches nothing; passing every layer leaves `other` as the only
// restriction.
bool Collider2D::isTouching(const Collider2D& other) const {
    Physics2DSystem* system = Physics2DSystem::current();
    return system && registered_ && system->isTouching(*this, &other, kAllLayers);
}

bool Collider2D::isTouchingLayers(LayerMask layers) const {
    Physics2DSystem* system = Physics2DSystem::current();
    return system && registered_ && system->isTouching(*this, nullptr, layers);
}

} // namespace eng
