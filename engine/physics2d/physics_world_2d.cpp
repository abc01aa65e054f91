// World set-up, stepping and shared materials.

#include "engine/physics2d/physics_world_2d.h"

#include <cmath>

#include "engine/physics2d/physics_world_2d_impl.h"

namespace eng {

using namespace physics2d_detail;

// The recorder is both listener and filter: Box2D reports contacts to it and asks it which
// fixtures may collide. Box2D keeps only the pointers, so the recorder must stay in place while
// the world uses it.
PhysicsWorld2D::Impl::Impl(const Settings& s) : settings(s), recorder(*this), world(toB2(s.gravity)) {
    world.SetContactListener(&recorder);
    world.SetContactFilter(&recorder);
    events.reserve(256);
}

// Made on first use and then kept. It bypasses the bodies table, so bodyCount() does not include
// it.
b2Body* PhysicsWorld2D::Impl::groundBody() {
    if (!ground) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground = world.CreateBody(&def);
    }
    return ground;
}

PhysicsWorld2D::PhysicsWorld2D() : PhysicsWorld2D(Settings{}) {}
PhysicsWorld2D::PhysicsWorld2D(const Settings& settings) : impl_(std::make_unique<Impl>(settings)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::step(float dt) {
    if (dt > 0.0f && std::isfinite(dt)) {
        impl_->world.Step(dt, impl_->settings.velocityIterations, impl_->settings.positionIterations);
        // Stays at the last valid step's value when dt is refused; a dt of 0.02 gives 50.
        impl_->lastInvDt = 1.0f / dt;
    }
    // Runs even when nothing moved, so ends caused between steps still reach events.
    impl_->recorder.publish(impl_->events);
}

std::span<const ContactEvent2D> PhysicsWorld2D::contactEvents() const {
    return impl_->events;
}

void PhysicsWorld2D::setGravity(glm::vec2 gravity) {
    impl_->settings.gravity = gravity;
    impl_->world.SetGravity(toB2(gravity));
}

glm::vec2 PhysicsWorld2D::gravity() const {
    return impl_->settings.gravity;
}
std::size_t PhysicsWorld2D::bodyCount() const {
    return impl_->bodies.liveCount();
}
const std::string& PhysicsWorld2D::lastError() const {
    return impl_->lastError;
}

// --- Materials ---

Material2D PhysicsWorld2D::Impl::materialValues(MaterialId2D id) const {
    // A null or stale id gives the defaults, friction 0.4 and bounciness 0, which is how colliders
    // without a material get their surface.
    const MaterialSlot* slot = material(id);
    return slot ? slot->values : Material2D{};
}

void PhysicsWorld2D::Impl::applyMaterial(uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.at(colliderIndex);
    Material2D values = materialValues(collider.material);
    for (b2Fixture* fixture : collider.fixtures) {
        fixture->SetFriction(values.friction);
        fixture->SetRestitution(values.bounciness);
    }
    // Box2D mixes the values into a contact once, when it is made; refresh the ones that exist
    // so a surface changed mid-slide acts at once.
    b2Body* owner = bodies.at(collider.bodyIndex).body;
    // The list covers the whole body, so contacts belonging only to its other colliders are
    // skipped. Resetting mixes again from both fixtures: friction 0.4 against 0.9 becomes
    // sqrt(0.36) = 0.6.
    for (b2ContactEdge* edge = owner->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (colliderIndexOf(contact->GetFixtureA()) != colliderIndex &&
            colliderIndexOf(contact->GetFixtureB()) != colliderIndex)
            continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
}

// Keeps collider.material and the slot's users list in step. Detach the old material first, or its
// list keeps this index. The fixtures are untouched until applyMaterial runs.
void PhysicsWorld2D::Impl::attachMaterial(uint32_t colliderIndex, MaterialId2D id) {
    ColliderSlot& collider = colliders.at(colliderIndex);
    MaterialSlot* slot = material(id);
    collider.material = slot ? id : MaterialId2D{};
    if (slot) slot->users.push_back(colliderIndex);
}

void PhysicsWorld2D::Impl::detachMaterial(uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.at(colliderIndex);
    if (MaterialSlot* slot = material(collider.material)) std::erase(slot->users, colliderIndex);
    collider.material = {};
}

MaterialId2D PhysicsWorld2D::createMaterial(const Material2D& values) {
    uint32_t index = impl_->materials.acquire();
    impl_->materials.at(index).values = values;
    // The generation ties the id to this use of the slot, so an older id with the same index does
    // not match.
    return {index, impl_->materials.at(index).generation};
}

void PhysicsWorld2D::destroyMaterial(MaterialId2D id) {
    MaterialSlot* slot = impl_->material(id);
    if (!slot) return;
    // The list is taken out before the slot is released. Each collider's id is then cleared before
    // applyMaterial, which therefore finds the default values.
    std::vector<uint32_t> users = std::move(slot->users);
    impl_->materials.release(id.index);
    for (uint32_t colliderIndex : users) {
        impl_->colliders.at(colliderIndex).material = {};
        impl_->applyMaterial(colliderIndex);
    }
}

bool PhysicsWorld2D::isValid(MaterialId2D id) const {
    return impl_->material(id) != nullptr;
}
Material2D PhysicsWorld2D::material(MaterialId2D id) const {
    return impl_->materialValues(id);
}

void PhysicsWorld2D::setMaterial(MaterialId2D id, const Material2D& values) {
    MaterialSlot* slot = impl_->material(id);
    if (!slot) return;
    // Stored first, because applyMaterial reads the values back through the slot.
    slot->values = values;
    for (uint32_t colliderIndex : slot->users)
        impl_->applyMaterial(colliderIndex);
}

} // namespace eng
