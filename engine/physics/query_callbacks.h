/*
 * Decides which objects and shapes a Bullet query may hit, and remembers the closest accepted hit.
 * Bullet first asks needsCollision about a whole object, which goes to QueryScope::accepts; each
 * hit found then passes through addSingleResult, where acceptsPart judges the single part. A
 * callback's return value tells Bullet how far along the segment it still needs to look. Once the
 * query is done, describeHit turns the stored object and part into body and shape ids.
 */
#pragma once

// Bullet result callbacks shared by the queries and the character mover. Internal.

#include "engine/physics/world_impl.h"

namespace eng::physics_detail {

// Which collision objects a query considers.
struct QueryScope {
    // Must be set before acceptsPart or an ignore check runs, since both dereference it.
    const PhysicsWorld::Impl* world = nullptr;
    uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
    const btCollisionObject* self = nullptr; // never hit
    int selfBody = -1;                       // its ignore pairs apply

    // The object's layer is read from its broadphase filter group. Objects without contact
    // response count as triggers and are skipped unless hitTriggers is set.
    bool accepts(const btBroadphaseProxy* proxy) const {
        if (!(uint32_t(proxy->m_collisionFilterGroup) & layerMask)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self) return false;
        if (!hitTriggers && !object->hasContactResponse()) return false;
        return selfBody < 0 || !world->ignores(uint32_t(selfBody), uint32_t(object->getUserIndex()));
    }
    // Trigger children of compounds that also have solid children.
    bool acceptsPart(const btCollisionObject& object, int part) const {
        return hitTriggers || object.getUserIndex2() >= 0 || !world->partIsTrigger(object, part);
    }
};

// Bullet stores a compound's child index or a mesh's triangle index in m_triangleIndex; -1 means
// no part information came with the hit.
inline int partOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
    explicit ClosestRay(const QueryScope& scope) : scope(scope) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return scope.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int hitPart = partOf(result.m_localShapeInfo);
        // Returning the current fraction discards the hit without shortening the ray, so a solid
        // shape behind a skipped trigger is still found.
        if (!scope.acceptsPart(*result.m_collisionObject, hitPart)) return m_closestHitFraction;
        // Lowering the fraction makes Bullet pass over anything farther away, so the last accepted
        // hit is the closest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        part = hitPart;
        return result.m_hitFraction;
    }

    QueryScope scope;
    btVector3 normal{0, 1, 0};
    int part = -1;
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    explicit ClosestSweep(const QueryScope& scope) : scope(scope) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return scope.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int hitPart = partOf(result.m_localShapeInfo);
        if (!scope.acceptsPart(*result.m_hitCollisionObject, hitPart)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                         : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               result.m_hitNormalLocal;
        // A surface the sweep leaves or slides along does not stop it.
        if (rejectReceding && n.dot(direction) >= 0.0f) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        object = result.m_hitCollisionObject;
        normal = n;
        point = result.m_hitPointLocal; // world space for sweeps
        part = hitPart;
        return result.m_hitFraction;
    }

    QueryScope scope;
    btVector3 direction{0, 0, 0};
    // Set direction as well when turning this on: with the default zero vector the dot product is
    // 0 and every hit would be rejected.
    bool rejectReceding = false;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    int part = -1;
};

// Fills a ShapeHit-like record from an object and its part.
template <typename Hit>
void describeHit(const PhysicsWorld::Impl& world, const btCollisionObject& object, int part, Hit& hit) {
    // The object's user index is its slot in world.bodies.
    const uint32_t index = uint32_t(object.getUserIndex());
    const BodyRecord& body = world.bodies[index];
    hit.body = body.id(index);
    size_t shape = PhysicsWorld::Impl::shapeIndexOf(object, part);
    hit.bodyUserId = body.userId;
    if (shape < body.shapes.size()) {
        hit.shape = body.shapes[shape].id;
        hit.shapeUserId = body.shapes[shape].userId;
    } else {
        // Ids are cleared when the part maps to no shape, because the caller may pass in a record
        // that still holds an earlier hit.
        hit.shape = 0;
        hit.shapeUserId = 0;
    }
}

} // namespace eng::physics_detail
