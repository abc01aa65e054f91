// Colliders: shapes on bodies, their material, trigger flag and layers.

#include <cassert>
#include <cmath>

#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/physics_world_2d_impl.h"
#include "engine/physics2d/shape_builder_2d.h"

namespace eng {

using namespace physics2d_detail;

// Keeps collider slots and their Box2D fixtures in step; one collider may own several fixtures,
// each carrying the collider's index. The slot is the master copy: createFixtures reads body,
// material, density and trigger flag from it, so these must be set before the call. A new shape is
// built before the old pieces go, so a failure changes nothing, whereas a trigger change destroys
// first and rebuilds from the stored shape. Whatever changes pieces or density ends in
// refreshMass, because Box2D's own mass reset ignores a hand-set mass.
bool PhysicsWorld2D::Impl::createFixtures(uint32_t colliderIndex, const Shape2D& shape,
                                          std::vector<b2Fixture*>& out) {
    ColliderSlot& collider = colliders.at(colliderIndex);
    Material2D values = materialValues(collider.material);
    b2FixtureDef base;
    base.friction = values.friction;
    base.restitution = values.bounciness;
    base.density = collider.density;
    base.isSensor = collider.isTrigger;
    // Contact code finds the collider through this index. The collision filter is not copied into
    // the fixture; it stays in the slot.
    base.userData.pointer = colliderIndex;

    BuiltShape built;
    // Returning here leaves out and multiPolygon as they were, which setColliderShape relies on to
    // keep the old pieces in use.
    if (!createShapeFixtures(bodies.at(collider.bodyIndex).body, shape, base, built, lastError)) return false;
    out = std::move(built.fixtures);
    collider.multiPolygon = built.multiPolygon;
    return true;
}

// The slot stays live and linked to its body, so callers can rebuild the pieces or go on to
// releaseCollider; the body's mass is theirs to refresh.
void PhysicsWorld2D::Impl::destroyFixtures(ColliderSlot& collider) {
    b2Body* body = bodies.at(collider.bodyIndex).body;
    // Box2D ends the touching contacts of each piece as it goes.
    for (b2Fixture* fixture : collider.fixtures)
        body->DestroyFixture(fixture);
    // The pointers are dead now and must not be reached by a later loop over the pieces.
    collider.fixtures.clear();
}

// Undoes the links to body and material while the slot can still name them, then gives the slot
// back. destroyBody does this work itself, as erasing from the list it walks would upset the loop.
void PhysicsWorld2D::Impl::releaseCollider(uint32_t colliderIndex) {
    ColliderSlot& collider = colliders.at(colliderIndex);
    std::erase(bodies.at(collider.bodyIndex).colliders, colliderIndex);
    detachMaterial(colliderIndex);
    colliders.release(colliderIndex);
}

ColliderId2D PhysicsWorld2D::createCollider(BodyId2D bodyId, const ColliderDef2D& def) {
    BodySlot* body = impl_->body(bodyId);
    if (!body) {
        impl_->fail("collider's body is not valid");
        return {};
    }
    // NaN compares false with everything, so the test for a negative value alone would let it in.
    // Zero is allowed and adds no mass.
    if (!std::isfinite(def.density) || def.density < 0.0f) {
        impl_->fail("collider density must be a finite number, zero or more");
        return {};
    }
    uint32_t index = impl_->colliders.acquire();
    ColliderSlot& collider = impl_->colliders.at(index);
    collider.bodyIndex = bodyId.index;
    // Slot indices can be used again, so they cannot stand for creation order; this number keeps
    // rising.
    collider.serial = impl_->nextColliderSerial++;
    collider.density = def.density;
    collider.isTrigger = def.isTrigger;
    collider.filter = def.filter;
    collider.userId = def.userId;
    // Comes before createFixtures, which takes friction and bounciness from the attached material.
    impl_->attachMaterial(index, def.material);
    body->colliders.push_back(index);

    if (!impl_->createFixtures(index, def.shape, collider.fixtures)) {
        // Takes the collider off the body's list and its material again. No piece was made, so the
        // mass needs no refresh.
        impl_->releaseCollider(index);
        return {};
    }
    // Kept so that setColliderTrigger can build the same pieces again.
    collider.shape = def.shape;
    impl_->refreshMass(*body);
    return impl_->colliderId(index);
}

void PhysicsWorld2D::destroyCollider(ColliderId2D id) {
    ColliderSlot* collider = impl_->collider(id);
    if (!collider) return;
    // Fetched first, because the body index is read from a slot that is about to be released.
    BodySlot& body = impl_->bodies.at(collider->bodyIndex);
    impl_->destroyFixtures(*collider);
    impl_->releaseCollider(id.index);
    impl_->refreshMass(body);
}

bool PhysicsWorld2D::isValid(ColliderId2D id) const {
    return impl_->collider(id) != nullptr;
}

BodyId2D PhysicsWorld2D::colliderBody(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider ? impl_->bodyId(collider->bodyIndex) : BodyId2D{};
}

uint64_t PhysicsWorld2D::colliderUserId(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider ? collider->userId : 0;
}

// Points into the slot, so it must not be held past the collider's removal, and its contents
// change with setColliderShape.
const Shape2D* PhysicsWorld2D::colliderShape(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider ? &collider->shape : nullptr;
}

bool PhysicsWorld2D::setColliderShape(ColliderId2D id, const Shape2D& shape) {
    ColliderSlot* collider = impl_->collider(id);
    if (!collider) {
        impl_->fail("collider is not valid");
        return false;
    }
    std::vector<b2Fixture*> fresh;
    // Old and new pieces exist side by side for a moment, but contacts are only made during a
    // step, so nothing touches both.
    if (!impl_->createFixtures(id.index, shape, fresh)) return false;
    // Whatever the new pieces still touch after the next step never stopped touching.
    impl_->recorder.holdEnds(1);
    impl_->destroyFixtures(*collider);
    impl_->recorder.releaseEnds();
    // Has to follow destroyFixtures, which destroys and clears whatever the slot's list holds.
    collider->fixtures = std::move(fresh);
    collider->shape = shape;
    impl_->refreshMass(impl_->bodies.at(collider->bodyIndex));
    return true;
}

MaterialId2D PhysicsWorld2D::colliderMaterial(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider ? collider->material : MaterialId2D{};
}

void PhysicsWorld2D::setColliderMaterial(ColliderId2D id, MaterialId2D material) {
    ColliderSlot* collider = impl_->collider(id);
    if (!collider || collider->material == material) return;
    // Detaching takes no material argument, so it has to run while the slot still names the old
    // one.
    impl_->detachMaterial(id.index);
    impl_->attachMaterial(id.index, material);
    impl_->applyMaterial(id.index);
}

bool PhysicsWorld2D::colliderIsTrigger(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider && collider->isTrigger;
}

void PhysicsWorld2D::setColliderTrigger(ColliderId2D id, bool isTrigger) {
    ColliderSlot* collider = impl_->collider(id);
    if (!collider || collider->isTrigger == isTrigger) return;
    // Box2D would flip the contacts' kind in place without telling anyone; rebuilding the pieces
    // ends the old kind of touch now (while the flag still reads old) and begins the new one
    // at the next step.
    impl_->destroyFixtures(*collider);
    collider->isTrigger = isTrigger;
    // Called outside the assert so that the rebuild still happens in builds where asserts are
    // compiled out.
    bool rebuilt = impl_->createFixtures(id.index, collider->shape, collider->fixtures);
    assert(rebuilt && "a shape that was built once builds again");
    (void)rebuilt;
    impl_->refreshMass(impl_->bodies.at(collider->bodyIndex));
}

CollisionFilter2D PhysicsWorld2D::colliderFilter(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider ? collider->filter : CollisionFilter2D{};
}

void PhysicsWorld2D::setColliderFilter(ColliderId2D id, const CollisionFilter2D& filter) {
    ColliderSlot* collider = impl_->collider(id);
    if (!collider || collider->filter == filter) return;
    // Stored before the loop because Refilter carries no filter of its own; it only marks contacts
    // and pairs to be tested again.
    collider->filter = filter;
    // Contacts that no longer pass end, and new pairs are looked for, during the next step.
    for (b2Fixture* fixture : collider->fixtures)
        fixture->Refilter();
}

float PhysicsWorld2D::colliderDensity(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    return collider ? collider->density : 0.0f;
}

void PhysicsWorld2D::setColliderDensity(ColliderId2D id, float density) {
    ColliderSlot* collider = impl_->collider(id);
    // A bad density is ignored without setting an error, and the old one stays.
    if (!collider || !std::isfinite(density) || density < 0.0f) return;
    collider->density = density;
    for (b2Fixture* fixture : collider->fixtures)
        fixture->SetDensity(density);
    // SetDensity leaves the body's mass alone until it is recomputed. Under a hand-set mass the
    // total stays, but the centre and inertia may shift.
    impl_->refreshMass(impl_->bodies.at(collider->bodyIndex));
}

// Computes the box from the shapes at the body's present transform instead of using the
// broad-phase boxes, which may be larger.
Aabb2D PhysicsWorld2D::colliderBounds(ColliderId2D id) const {
    const ColliderSlot* collider = impl_->collider(id);
    if (!collider) return {};
    const b2Transform& xf = impl_->bodies.at(collider->bodyIndex).body->GetTransform();
    // Starts inside out, so the first piece's box replaces both corners.
    b2Vec2 lower(b2_maxFloat, b2_maxFloat), upper(-b2_maxFloat, -b2_maxFloat);
    for (b2Fixture* fixture : collider->fixtures) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, xf, child);
            // Box2D pads polygons and edges with a thin skin; report the shape itself.
            float skin = shape->GetType() == b2Shape::e_circle ? 0.0f : shape->m_radius;
            // Shrinks each box by its skin before merging: with a skin of 0.01, -0.01 to 1.01
            // becomes 0 to 1. A circle's m_radius is its real size and must stay.
            lower = b2Min(lower, box.lowerBound + b2Vec2(skin, skin));
            upper = b2Max(upper, box.upperBound - b2Vec2(skin, skin));
        }
    }
    return {toGlm(lower), toGlm(upper)};
}

} // namespace eng
