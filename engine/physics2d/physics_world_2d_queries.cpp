// Ray casts and overlap queries. Results are ordered by distance and collider creation, never by
// Box2D's tree layout, so the same scene answers the same way every run.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics2d/physics_world_2d.h"
#include "engine/physics2d/physics_world_2d_impl.h"

namespace eng {

using namespace physics2d_detail;

namespace {

// Far enough for any level, near enough for float precision in Box2D's segment maths.
constexpr float kMaxRayDistance = 10000.0f;

// Shared by the ray and overlap callbacks. Only the collider's category is matched against the
// query's mask; the collider's own mask plays no part. Triggers are left out unless the filter
// asks for them.
bool passes(const PhysicsWorld2D::Impl& impl, const b2Fixture* fixture, const QueryFilter2D& filter) {
    const ColliderSlot& collider = impl.colliders.at(colliderIndexOf(fixture));
    if ((collider.filter.categoryBits & filter.maskBits) == 0) return false;
    if (collider.isTrigger && !filter.hitTriggers) return false;
    // A null ignoreBody means that no body is left out. Otherwise every collider on that body is
    // skipped.
    return filter.ignoreBody.isNull() || impl.bodyId(collider.bodyIndex) != filter.ignoreBody;
}

// The point is in world space. One piece holding it is enough, since the pieces together make up
// the collider.
bool containsPoint(const ColliderSlot& collider, const b2Vec2& point) {
    return std::any_of(collider.fixtures.begin(), collider.fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(point); });
}

// Box2D ignores a convex piece the ray starts in, but would report the inner side of the next
// piece of a split polygon; skip such a collider as a whole.
bool startsInsideSplitPolygon(const ColliderSlot& collider, const b2Vec2& origin) {
    return collider.multiPolygon && containsPoint(collider, origin);
}

// length is the length after clipping to kMaxRayDistance, and it is what turns Box2D's 0 to 1
// fractions back into distances.
struct Ray {
    b2Vec2 from;
    b2Vec2 to;
    float length;
};

// The direction need not be a unit vector. With direction (3, 4) and a distance of 10, the scale
// is 10 / 5 = 2 and the ray ends at origin + (6, 8). On false the ray is left unfilled and must
// not be used.
bool makeRay(glm::vec2 origin, glm::vec2 direction, float maxDistance, Ray& ray) {
    float dirLength = glm::length(direction);
    // The negated comparisons catch NaN as well as zero, and a zero direction would otherwise be
    // divided by below.
    if (!(dirLength > 0.0f) || !std::isfinite(dirLength) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return false;
    // An infinite maxDistance is allowed and simply becomes the longest ray.
    ray.length = std::min(maxDistance, kMaxRayDistance);
    ray.from = toB2(origin);
    ray.to = toB2(origin + direction * (ray.length / dirLength));
    return true;
}

// Pieces of a split polygon share a collider index, so a hit on any of them names the same
// collider. A fraction of 0.25 on a ray of length 20 gives a distance of 5.
RayHit2D makeHit(const PhysicsWorld2D::Impl& impl, b2Fixture* fixture, const b2Vec2& point,
                 const b2Vec2& normal, float fraction, float length) {
    uint32_t index = colliderIndexOf(fixture);
    const ColliderSlot& collider = impl.colliders.at(index);
    RayHit2D hit;
    hit.collider = impl.colliderId(index);
    hit.body = impl.bodyId(collider.bodyIndex);
    hit.colliderUserId = collider.userId;
    hit.point = toGlm(point);
    hit.normal = toGlm(normal);
    hit.fraction = fraction;
    hit.distance = fraction * length;
    return hit;
}

// Keeps the nearest hit by steering Box2D with return values: -1 skips a fixture, while returning
// the fraction cuts the ray there, so anything reported later is as near or nearer.
class ClosestRay final : public b2RayCastCallback {
public:
    ClosestRay(const PhysicsWorld2D::Impl& impl, const Ray& ray, const QueryFilter2D& filter)
        : impl_(impl), ray_(ray), filter_(filter) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!passes(impl_, fixture, filter_)) return -1.0f;
        const ColliderSlot& collider = impl_.colliders.at(colliderIndexOf(fixture));
        if (startsInsideSplitPolygon(collider, ray_.from)) return -1.0f;
        // Box2D may report equal fractions in any order, so the older collider wins. With serials
        // 4 and 7 both at 0.5, 7 is replaced when 4 comes later, and 7 is turned away when it
        // comes second.
        if (found_ && fraction == hit_.fraction && collider.serial > serial_) return fraction;
        found_ = true;
        serial_ = collider.serial;
        hit_ = makeHit(impl_, fixture, point, normal, fraction, ray_.length);
        return fraction;
    }

    bool found() const { return found_; }
    const RayHit2D& hit() const { return hit_; }

private:
    // The three references are borrowed, so the world, ray and filter must outlive the callback.
    // rayCast keeps it on its own stack for a single call.
    const PhysicsWorld2D::Impl& impl_;
    const Ray& ray_;
    const QueryFilter2D& filter_;
    bool found_ = false;
    uint32_t serial_ = 0;
    RayHit2D hit_;
};

// Collects each accepted piece into the shared scratch list, unsorted and with repeats for
// colliders of several pieces. rayCastAll sorts these out afterwards.
class AllRay final : public b2RayCastCallback {
public:
    AllRay(PhysicsWorld2D::Impl& impl, const Ray& ray, const QueryFilter2D& filter)
        : impl_(impl), ray_(ray), filter_(filter) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!passes(impl_, fixture, filter_)) return -1.0f;
        const ColliderSlot& collider = impl_.colliders.at(colliderIndexOf(fixture));
        if (startsInsideSplitPolygon(collider, ray_.from)) return -1.0f;
        impl_.rayScratch.push_back(
            {collider.serial, makeHit(impl_, fixture, point, normal, fraction, ray_.length)});
        // Returning 1 leaves the ray at full length, so fixtures behind this one are still
        // reported.
        return 1.0f;
    }

private:
    PhysicsWorld2D::Impl& impl_;
    const Ray& ray_;
    const QueryFilter2D& filter_;
};

// Gathers colliders whose pieces pass an exact test against the query shape.
template <class Test>
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(PhysicsWorld2D::Impl& impl, const QueryFilter2D& filter, Test test)
        : impl_(impl), filter_(filter), test_(test) {}

    // Box2D calls this for fixtures whose bounding boxes meet the query's, which is only a rough
    // match; test_ makes the exact decision. The cheaper filter runs first.
    bool ReportFixture(b2Fixture* fixture) override {
        if (passes(impl_, fixture, filter_) && test_(fixture)) {
            uint32_t index = colliderIndexOf(fixture);
            impl_.overlapScratch.push_back({impl_.colliders.at(index).serial, index});
        }
        // False would end the query early and lose the remaining colliders.
        return true;
    }

private:
    PhysicsWorld2D::Impl& impl_;
    const QueryFilter2D& filter_;
    Test test_;
};

// Common path of the three overlap methods. out is replaced, not appended to. The scratch list
// belongs to the world and is reused, so a second overlap query must not start on that world
// before this one ends.
template <class Test>
int runOverlap(PhysicsWorld2D::Impl& impl, const b2AABB& bounds, const QueryFilter2D& filter, Test test,
               std::vector<ColliderId2D>& out) {
    out.clear();
    impl.overlapScratch.clear();
    OverlapQuery<Test> query(impl, filter, test);
    impl.world.QueryAABB(&query, bounds);
    auto& found = impl.overlapScratch;
    // Sorting puts the repeats of a collider side by side, which std::unique needs, and orders by
    // serial. (7, 2), (3, 5), (7, 2) becomes (3, 5), (7, 2).
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const auto& [serial, index] : found)
        out.push_back(impl.colliderId(index));
    return static_cast<int>(out.size());
}

// The query shape must already be in world coordinates, which is why it gets the identity
// transform while the fixture gets that of its body.
bool shapeOverlaps(const b2Shape& query, const b2Fixture* fixture) {
    const b2Shape* shape = fixture->GetShape();
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    b2Transform identity;
    identity.SetIdentity();
    // b2TestOverlap compares one child at a time, and a chain shape has a child for each of its
    // edges.
    for (int32 child = 0; child < shape->GetChildCount(); ++child)
        if (b2TestOverlap(&query, 0, shape, child, identity, xf)) return true;
    return false;
}

} // namespace

// On a miss or an unusable ray, hit keeps whatever the caller had in it.
bool PhysicsWorld2D::rayCast(glm::vec2 origin, glm::vec2 direction, float maxDistance, RayHit2D& hit,
                             const QueryFilter2D& filter) const {
    Ray ray;
    if (!makeRay(origin, direction, maxDistance, ray)) return false;
    ClosestRay callback(*impl_, ray, filter);
    impl_->world.RayCast(&callback, ray.from, ray.to);
    if (callback.found()) hit = callback.hit();
    return callback.found();
}

int PhysicsWorld2D::rayCastAll(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                               std::vector<RayHit2D>& hits, const QueryFilter2D& filter) const {
    // Cleared before the ray is checked, so an unusable ray also leaves an empty list.
    hits.clear();
    Ray ray;
    if (!makeRay(origin, direction, maxDistance, ray)) return 0;
    auto& found = impl_->rayScratch;
    found.clear();
    AllRay callback(*impl_, ray, filter);
    impl_->world.RayCast(&callback, ray.from, ray.to);

    // One hit per collider (a split polygon or an edge has several pieces): its nearest.
    auto bySerialThenFraction = [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second.fraction < y.second.fraction;
    };
    // Each collider's nearest piece now leads its run, and unique keeps the first of a run. Serial
    // and fraction pairs (5, 0.4), (2, 0.6), (5, 0.3) shrink to (2, 0.6), (5, 0.3).
    std::sort(found.begin(), found.end(), bySerialThenFraction);
    found.erase(std::unique(found.begin(), found.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                found.end());
    // The second sort puts the survivors in order along the ray, with equal fractions settled by
    // serial.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.fraction != y.second.fraction ? x.second.fraction < y.second.fraction
                                                      : x.first < y.first;
    });
    for (const auto& entry : found)
        hits.push_back(entry.second);
    return static_cast<int>(hits.size());
}

// Box2D's edge and chain shapes have no inside and answer false to TestPoint, so only solid shapes
// can be found here.
int PhysicsWorld2D::overlapPoint(glm::vec2 point, std::vector<ColliderId2D>& out,
                                 const QueryFilter2D& filter) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        out.clear();
        return 0;
    }
    b2Vec2 p = toB2(point);
    b2AABB bounds;
    // A box of zero size is enough to find the candidates, since bounds that merely touch count as
    // overlapping.
    bounds.lowerBound = p;
    bounds.upperBound = p;
    return runOverlap(
        *impl_, bounds, filter, [p](const b2Fixture* f) { return f->TestPoint(p); }, out);
}

int PhysicsWorld2D::overlapCircle(glm::vec2 center, float radius, std::vector<ColliderId2D>& out,
                                  const QueryFilter2D& filter) const {
    // A zero, negative or NaN radius finds nothing. out is cleared here because runOverlap, which
    // normally does it, is not reached.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
        out.clear();
        return 0;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p = toB2(center);
    b2AABB bounds;
    bounds.lowerBound = circle.m_p - b2Vec2(radius, radius);
    bounds.upperBound = circle.m_p + b2Vec2(radius, radius);
    // Capturing the circle by reference is fine because the whole query finishes inside
    // runOverlap.
    return runOverlap(
        *impl_, bounds, filter, [&circle](const b2Fixture* f) { return shapeOverlaps(circle, f); }, out);
}

int PhysicsWorld2D::overlapBox(glm::vec2 center, glm::vec2 size, float angle, std::vector<ColliderId2D>& out,
                               const QueryFilter2D& filter) const {
    // A negative size is taken by its magnitude: (-4, 2) gives half extents (2, 1). A zero side is
    // refused below.
    glm::vec2 half = glm::abs(size) * 0.5f;
    if (!(half.x > 0.0f) || !(half.y > 0.0f) || !std::isfinite(half.x) || !std::isfinite(half.y) ||
        !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(angle)) {
        out.clear();
        return 0;
    }
    b2PolygonShape box;
    // The corners are stored already moved and turned into world space, so the bounds below and
    // shapeOverlaps both use the identity transform.
    box.SetAsBox(half.x, half.y, toB2(center), angle);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    return runOverlap(
        *impl_, bounds, filter, [&box](const b2Fixture* f) { return shapeOverlaps(box, f); }, out);
}

} // namespace eng
