// Ray casts, sphere casts and sphere overlaps.

#include <algorithm>
#include <cmath>

#include "engine/physics/query_callbacks.h"

namespace eng {

using namespace physics_detail;

namespace {

// Ray and sweep lengths are clamped to this, so an infinite maxDistance still gives a finite end
// point.
constexpr float kMaxQueryDistance = 10000.0f;

// The validated form of a ray or sweep. Bullet reports hits as a fraction of from..to, and length
// turns that fraction back into a distance.
struct Segment {
    btVector3 from;
    btVector3 to;
    btVector3 direction; // unit
    float length = 0.0f;
};

// Returns false for input that cannot form a segment, and callers then report no hit. For example,
// direction (0, 0, 2) with maxDistance 5 gives the unit direction (0, 0, 1) and an end point 5
// units from the origin, not 10.
bool makeSegment(glm::vec3 origin, glm::vec3 direction, float maxDistance, Segment& segment) {
    const float norm = glm::length(direction);
    // Written as a negated comparison so that a NaN norm is rejected along with a zero one. The
    // isfinite test catches infinite components and finite ones whose squares overflow.
    if (!(norm > 1e-12f) || !std::isfinite(norm)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    // The argument order matters: std::min returns its first argument when the comparison fails,
    // so a NaN maxDistance stays NaN. Swapped, it would turn into the full 10000.
    segment.length = std::min(maxDistance, kMaxQueryDistance); // NaN falls through to the test below
    if (!(segment.length > 0.0f)) return false;
    segment.direction = toBt(direction / norm);
    segment.from = toBt(origin);
    segment.to = segment.from + segment.direction * segment.length;
    return true;
}

// Leaves self and selfBody at their defaults, so public queries exclude no object of their own and
// apply no ignore pairs.
QueryScope scopeOf(const PhysicsWorld::Impl& world, const QueryFilter& filter) {
    QueryScope scope;
    scope.world = &world;
    scope.layerMask = filter.layerMask;
    scope.hitTriggers = filter.hitTriggers;
    return scope;
}

// Keeps every shape on the ray; a mesh crossed twice reports both faces, so callers dedupe.
struct AllRays : btCollisionWorld::RayResultCallback {
    // Segment and hits are held by reference, so both must outlive the callback.
    AllRays(const QueryScope& scope, const Segment& segment, std::vector<ShapeHit>& hits)
        : scope(scope), segment(segment), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return scope.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int part = partOf(result.m_localShapeInfo);
        if (!scope.acceptsPart(*result.m_collisionObject, part)) return m_closestHitFraction;
        m_collisionObject = result.m_collisionObject;
        ShapeHit& hit = hits.emplace_back();
        describeHit(*scope.world, *result.m_collisionObject, part, hit);
        // Bullet hands over the normal either in world space or in the object's local space; the
        // local one is rotated by the object's basis.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        hit.normal = toGlm(normal.normalized());
        // The fraction runs from 0 at the origin to 1 at the end point, so 0.25 on a 40 unit
        // segment is a distance of 10.
        hit.distance = result.m_hitFraction * segment.length;
        hit.point = toGlm(segment.from + segment.direction * hit.distance);
        // This fraction is never lowered here, so Bullet does not shorten the ray and shapes
        // behind this one are still reported.
        return m_closestHitFraction;
    }

    QueryScope scope;
    const Segment& segment;
    std::vector<ShapeHit>& hits;
};

// Bullet calls addSingleResult once per contact point, so one shape can be appended several times;
// overlapSphere removes the repeats.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const QueryScope& scope, const btCollisionObject* probe, std::vector<OverlapHit>& hits)
        : scope(scope), probe(probe), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return scope.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // The probe can arrive on either side of the pair, so the other object and its index must
        // be taken from the same, opposite side.
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        const int part = probeFirst ? index1 : index0;
        // A positive distance means a gap: Bullet can report points that are close but not
        // touching. Exact contact at 0 counts as an overlap.
        if (point.getDistance() > 0.0f || !scope.acceptsPart(*other, part)) return 0;
        describeHit(*scope.world, *other, part, hits.emplace_back());
        return 0;
    }

    QueryScope scope;
    const btCollisionObject* probe;
    std::vector<OverlapHit>& hits;
};

} // namespace

// On a miss or unusable input hit is left untouched, so callers must check the result before
// reading it.
bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, ShapeHit& hit,
                           const QueryFilter& filter) {
    Segment segment;
    if (!makeSegment(origin, direction, maxDistance, segment)) return false;
    ClosestRay callback(scopeOf(*impl_, filter));
    impl_->world->rayTest(segment.from, segment.to, callback);
    if (!callback.hasHit()) return false;
    describeHit(*impl_, *callback.m_collisionObject, callback.part, hit);
    hit.distance = callback.m_closestHitFraction * segment.length;
    hit.point = toGlm(segment.from + segment.direction * hit.distance);
    hit.normal = toGlm(callback.normal.normalized());
    return true;
}

// Collects all hits unordered, reduces them to one per shape, then orders them by distance. With
// shape A hit at 9 and 6 and shape B at 4, the first sort gives A6, A9, B4, the erase leaves A6,
// B4, and the last sort returns B4, A6.
size_t PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::vector<ShapeHit>& hits, const QueryFilter& filter) {
    hits.clear();
    Segment segment;
    if (!makeSegment(origin, direction, maxDistance, segment)) return 0;
    AllRays callback(scopeOf(*impl_, filter), segment, hits);
    impl_->world->rayTest(segment.from, segment.to, callback);
    auto byShapeThenDistance = [](const ShapeHit& a, const ShapeHit& b) {
        if (a.body != b.body) return a.body < b.body;
        if (a.shape != b.shape) return a.shape < b.shape;
        return a.distance < b.distance;
    };
    std::sort(hits.begin(), hits.end(), byShapeThenDistance);
    // std::unique drops only adjacent repeats and keeps the first of each run. The sort above
    // therefore has to group by shape and put the smallest distance first.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const ShapeHit& a, const ShapeHit& b) {
                               return a.body == b.body && a.shape == b.shape;
                           }),
               hits.end());
    // Equal distances fall back to body and shape ids, so ties do not depend on the order in which
    // Bullet visited the objects.
    std::sort(hits.begin(), hits.end(), [](const ShapeHit& a, const ShapeHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.body != b.body) return a.body < b.body;
        return a.shape < b.shape;
    });
    return hits.size();
}

// As with raycast, hit is written only on success. The negated radius test also rejects NaN.
bool PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                              ShapeHit& hit, const QueryFilter& filter) {
    Segment segment;
    if (!makeSegment(origin, direction, maxDistance, segment) || !(radius > 0.0f)) return false;
    // The sphere is shared by the queries of this world, so its radius must be set before each
    // use.
    impl_->querySphere.setUnscaledRadius(radius);
    ClosestSweep callback(scopeOf(*impl_, filter));
    callback.direction = segment.direction;
    const btTransform from(btQuaternion::getIdentity(), segment.from);
    const btTransform to(btQuaternion::getIdentity(), segment.to);
    impl_->world->convexSweepTest(&impl_->querySphere, from, to, callback);
    if (!callback.object) return false;
    describeHit(*impl_, *callback.object, callback.part, hit);
    // This is how far the sphere's centre travels, not the distance to hit.point. A sphere of
    // radius 0.5 sent straight at a wall 10 units away reports about 9.5, while the point lies on
    // the wall.
    hit.distance = callback.m_closestHitFraction * segment.length;
    hit.point = toGlm(callback.point);
    hit.normal = toGlm(callback.normal.normalized());
    return true;
}

// hits is cleared before the radius check, so a bad radius yields an empty list rather than the
// previous results.
size_t PhysicsWorld::overlapSphere(glm::vec3 center, float radius, std::vector<OverlapHit>& hits,
                                   const QueryFilter& filter) {
    hits.clear();
    if (!(radius > 0.0f) || !std::isfinite(radius)) return 0;
    Impl& w = *impl_;
    w.querySphere.setUnscaledRadius(radius);
    // Radius and position both belong to reused scratch objects and have to be in place before
    // contactTest runs.
    w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector callback(scopeOf(w, filter), &w.queryObject, hits);
    w.world->contactTest(&w.queryObject, callback);
    auto less = [](const OverlapHit& a, const OverlapHit& b) {
        return a.body != b.body ? a.body < b.body : a.shape < b.shape;
    };
    // Sorting by ids gives the documented order and also brings repeats of a shape together, which
    // std::unique needs.
    std::sort(hits.begin(), hits.end(), less);
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const OverlapHit& a, const OverlapHit& b) {
                               return a.body == b.body && a.shape == b.shape;
                           }),
               hits.end());
    return hits.size();
}

} // namespace eng
