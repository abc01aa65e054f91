/*
 * Answers position, random point, path and line queries on a navigation mesh by driving Detour. A
 * typical query turns the area mask into a Detour filter, snaps its input onto a polygon, runs the
 * search on polygon references and then puts the resulting points back at surface height. The
 * query object and the polygon and corner buffers in Impl are shared, so a query overwrites what
 * an earlier one left there, even though the methods are const. Whole-surface random points depend
 * on a table of running polygon areas, which indexPolygonAreas() has to fill first.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <DetourCommon.h>

#include "engine/nav/nav_mesh_impl.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Ignores height, so a point on a floor directly above or below is at distance 0.
float distance2D(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Keeps the closest point (straight-line distance) over every polygon a box query touches.
class ClosestPointCollector final : public dtPolyQuery {
public:
    ClosestPointCollector(const dtNavMeshQuery& query, glm::vec3 center) : query_(query), center_(center) {}

    // Detour may call this several times for one query, a batch of polygons at a time, so the best
    // result is kept in members rather than locals.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            glm::vec3 closest;
            if (dtStatusFailed(
                    query_.closestPointOnPoly(refs[i], detourVec(center_), detourVec(closest), nullptr)))
                continue;
            const glm::vec3 d = closest - center_;
            const float distanceSquared = glm::dot(d, d);
            // A strict comparison, so the polygon visited first wins a tie, for example on an edge
            // shared by two polygons.
            if (distanceSquared < bestDistanceSquared) {
                bestDistanceSquared = distanceSquared;
                best = closest;
            }
        }
    }

    float bestDistanceSquared = FLT_MAX;
    glm::vec3 best{0.0f};

private:
    const dtNavMeshQuery& query_;
    glm::vec3 center_;
};

// Horizontal slack for on-mesh tests, so that points on a polygon's outer edge (as returned by
// the nearest-point queries) count as on the mesh.
constexpr float kEdgeTolerance = 0.005f;

// Looks for a polygon right above or below a point, within a vertical tolerance.
class OverPolygonFinder final : public dtPolyQuery {
public:
    OverPolygonFinder(const dtNavMeshQuery& query, glm::vec3 point, float tolerance)
        : query_(query), point_(point), tolerance_(tolerance) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        // The test on `found` also makes later batches fall straight through, so a hit is not
        // overwritten by a miss.
        for (int i = 0; i < count && !found; ++i) {
            glm::vec3 closest;
            bool over = false;
            if (dtStatusFailed(
                    query_.closestPointOnPoly(refs[i], detourVec(point_), detourVec(closest), &over)))
                continue;
            // `over` is set when the point lies within the polygon's outline seen from above.
            // Otherwise the closest point may be up to the edge tolerance away horizontally.
            const bool beside =
                over || std::hypot(closest.x - point_.x, closest.z - point_.z) <= kEdgeTolerance;
            found = beside && std::abs(closest.y - point_.y) <= tolerance_;
        }
    }

    bool found = false;

private:
    const dtNavMeshQuery& query_;
    glm::vec3 point_;
    float tolerance_;
};

// Corners of a polygon, as Detour's helpers want them.
int polygonVertices(const dtNavMesh& mesh, dtPolyRef ref, float* out) {
    // `out` needs room for DT_VERTS_PER_POLYGON * 3 floats. A reference that does not resolve
    // gives 0 corners, which callers detect as fewer than 3.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    for (int i = 0; i < poly->vertCount; ++i)
        dtVcopy(&out[i * 3], &tile->verts[poly->verts[i] * 3]);
    return poly->vertCount;
}

glm::vec3 closestOnPolygon(const dtNavMeshQuery& query, dtPolyRef ref, glm::vec3 point) {
    // Preset to the input, so a failed lookup hands the point back unchanged.
    glm::vec3 closest = point;
    query.closestPointOnPoly(ref, detourVec(point), detourVec(closest), nullptr);
    return closest;
}

// Sums a fan of triangles around corner 0, which covers the polygon exactly because Detour
// polygons are convex. dtTriArea2D returns twice the signed area, hence the abs and the final
// half: a 4 x 2 rectangle gives 8 + 8, halved to 8. Fewer than three corners give 0.
float polygonArea2D(const float* verts, int count) {
    float area = 0.0f;
    for (int i = 2; i < count; ++i)
        area += std::abs(dtTriArea2D(&verts[0], &verts[(i - 1) * 3], &verts[i * 3]));
    return area * 0.5f;
}

// Measures the footprint seen from above, so a slope counts for less than its true surface. When
// the reference does not resolve, `area` is set to 0 and the result is false.
bool areaOf(const dtNavMesh& mesh, dtPolyRef ref, float& area) {
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int count = polygonVertices(mesh, ref, verts);
    area = polygonArea2D(verts, count);
    return count >= 3;
}

} // namespace

// A path with no corners or a single one has length 0. Height differences count, unlike in
// distance2D.
float NavPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

// Forces the caller's generator into [0, 1). The upper limit is the largest float below 1; a draw
// of exactly 1 would put a weighted pick at the very end of the total area, past the last polygon.
float NavRandomSource::next() const {
    const float u = call_(object_);
    if (!(u > 0.0f)) return 0.0f; // also catches NaN
    return std::min(u, 0x1.fffffep-1f);
}

// The query holds a pointer to the mesh, so it is released first.
NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

// Built anew for each query, so a changed area cost applies from the next call. A polygon passes
// when its flag is in the mask: a mask of 6 admits areas 1 and 2. Bit 0 is stripped, so area 0
// cannot be selected, and so are bits above 15, which do not fit Detour's 16-bit flags.
dtQueryFilter NavMesh::Impl::filter(NavAreaMask areas) const {
    dtQueryFilter f;
    // Polygon flags hold 1 << area (see the builder), so the area mask is the flag mask.
    f.setIncludeFlags(static_cast<unsigned short>(areas & 0xFFFEu));
    f.setExcludeFlags(0);
    for (int a = 0; a <= kNavMaxArea; ++a)
        f.setAreaCost(a, areaCosts[static_cast<std::size_t>(a)]);
    return f;
}

// Returns 0 both when the search fails and when no matching polygon lies within the snap box;
// Detour reports the latter as success. `snapped` may be used only when the result is nonzero.
dtPolyRef NavMesh::Impl::snap(glm::vec3 point, const dtQueryFilter& f, glm::vec3& snapped) const {
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(detourVec(point), detourVec(snapHalfExtents), &f, &ref,
                                              detourVec(snapped))))
        return 0;
    return ref;
}

// Builds the table for area-weighted picks. Each entry stores the running total up to and
// including its polygon, so areas 2, 3 and 5 are stored as 2, 5 and 10, and a polygon's own area
// is its entry minus the one before. The totals rise strictly in ordinary cases, which the binary
// search in randomPoint() relies on.
void NavMesh::Impl::indexPolygonAreas() {
    polysByArea.clear();
    float total = 0.0f;
    const dtNavMesh& nav = *mesh;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        const dtPolyRef base = nav.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            // Leaves out off-mesh connections, which are links and have no surface to stand on.
            if (tile->polys[i].getType() != DT_POLYTYPE_GROUND) continue;
            // Detour keeps the polygon index in the low bits of a reference, so it can be merged
            // into the tile's base reference.
            const dtPolyRef ref = base | static_cast<dtPolyRef>(i);
            float area = 0.0f;
            if (!areaOf(nav, ref, area) || !(area > 0.0f)) continue;
            total += area;
            polysByArea.push_back({ref, total});
        }
    }
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
const NavMeshStats& NavMesh::stats() const {
    return impl_->stats;
}
glm::vec3 NavMesh::boundsMin() const {
    return impl_->boundsMin;
}
glm::vec3 NavMesh::boundsMax() const {
    return impl_->boundsMax;
}
glm::vec3 NavMesh::snapHalfExtents() const {
    return impl_->snapHalfExtents;
}

// Each axis is held to at least 1 mm, so zero or negative extents cannot collapse the search box.
void NavMesh::setSnapHalfExtents(glm::vec3 halfExtents) {
    impl_->snapHalfExtents = glm::max(halfExtents, glm::vec3(0.001f));
}

// Unknown areas and non-finite costs are ignored without a report; a cost of 0.5 is stored as 1.
void NavMesh::setAreaCost(NavArea area, float cost) {
    if (area > kNavMaxArea || !std::isfinite(cost)) return;
    // Costs under 1 would break the path search's distance estimate.
    impl_->areaCosts[area] = std::max(cost, 1.0f);
}

float NavMesh::areaCost(NavArea area) const {
    return area <= kNavMaxArea ? impl_->areaCosts[area] : 1.0f;
}

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 center, float maxDistance, NavAreaMask areas) const {
    // The negated test turns away NaN as well as negative distances.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    const dtQueryFilter f = impl_->filter(areas);
    const glm::vec3 halfExtents(maxDistance);
    ClosestPointCollector collector(*impl_->query, center);
    impl_->query->queryPolygons(detourVec(center), detourVec(halfExtents), &f, &collector);
    // The query covers a box, whose corners reach beyond the sphere. With a maxDistance of 2, a
    // closest point at offset (1.9, 0, 1.9) can be found, but its squared distance of 7.22 exceeds
    // 4 and it is refused.
    if (collector.bestDistanceSquared > maxDistance * maxDistance) return std::nullopt;
    return collector.best;
}

std::optional<glm::vec3> NavMesh::nearestPointInBox(glm::vec3 center, glm::vec3 halfExtents,
                                                    NavAreaMask areas) const {
    const dtQueryFilter f = impl_->filter(areas);
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    const glm::vec3 extents = glm::max(halfExtents, glm::vec3(0.0f));
    // Finding nothing is not a failure to Detour, so the reference has to be checked as well as
    // the status.
    if (dtStatusFailed(impl_->query->findNearestPoly(detourVec(center), detourVec(extents), &f, &ref,
                                                     detourVec(nearest))) ||
        ref == 0)
        return std::nullopt;
    return nearest;
}

bool NavMesh::isPointOnMesh(glm::vec3 point, float maxVerticalDistance, NavAreaMask areas) const {
    if (!(maxVerticalDistance >= 0.0f)) return false;
    const dtQueryFilter f = impl_->filter(areas);
    // A thin upright column around the point gathers the candidates; the finder then applies the
    // exact edge and height tests to them.
    const glm::vec3 halfExtents(kEdgeTolerance, maxVerticalDistance, kEdgeTolerance);
    OverPolygonFinder finder(*impl_->query, point, maxVerticalDistance);
    impl_->query->queryPolygons(detourVec(point), detourVec(halfExtents), &f, &finder);
    return finder.found;
}

namespace {

// A uniform point inside one polygon, lifted onto its height detail.
glm::vec3 pointInPolygon(const dtNavMesh& mesh, const dtNavMeshQuery& query, dtPolyRef ref, float s,
                         float t) {
    float verts[DT_VERTS_PER_POLYGON * 3];
    // Scratch space that Detour fills with the areas of the polygon's triangles while picking one.
    float weights[DT_VERTS_PER_POLYGON];
    const int count = polygonVertices(mesh, ref, verts);
    glm::vec3 point;
    dtRandomPointInConvexPoly(verts, count, weights, s, t, detourVec(point));
    // The point so far lies on the flat polygon, not on the detailed surface. If rounding leaves
    // it just outside, the height lookup can fail, and the closest point on the polygon is used
    // instead.
    float height = 0.0f;
    if (dtStatusSucceed(query.getPolyHeight(ref, detourVec(point), &height)))
        point.y = height;
    else
        point = closestOnPolygon(query, ref, point);
    return point;
}

} // namespace

std::optional<glm::vec3> NavMesh::randomPoint(NavRandomSource random, NavAreaMask areas) const {
    const auto& table = impl_->polysByArea;
    if (table.empty()) return std::nullopt;
    const dtNavMesh& mesh = *impl_->mesh;
    // All three draws are taken here, one statement each, so their order is fixed and both
    // branches below use up the same number. An empty table returns before drawing.
    const float pick = random.next();
    const float s = random.next();
    const float t = random.next();

    dtPolyRef chosen = 0;
    if ((areas & 0xFFFEu) == 0xFFFEu) {
        // Finds the first entry whose running total exceeds the target. With totals 2, 5 and 10, a
        // pick of 0.4 gives target 4 and selects the second polygon, whose share runs from 2 to 5.
        const float target = pick * table.back().cumulativeArea;
        auto it = std::upper_bound(table.begin(), table.end(), target,
                                   [](float v, const Impl::WeightedPoly& p) { return v < p.cumulativeArea; });
        chosen = (it == table.end() ? table.back() : *it).ref;
    } else {
        // Only some areas: weigh the polygons that pass, in the same order as the table. (The
        // filter's own test is not exported by the library; flags carry the area bit.)
        const auto include = static_cast<unsigned short>(areas & 0xFFFEu);
        // The lookup skips Detour's validity check, which is possible because the table holds only
        // references taken from this mesh.
        auto passes = [&](dtPolyRef ref) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
            return (poly->flags & include) != 0;
        };
        // `previous` advances over rejected polygons too; otherwise their area would be credited
        // to the next one that passes. With totals 2, 5 and 10 and the middle polygon rejected,
        // the sum is 2 + 5 = 7, and a pick of 0.5 gives target 3.5, which lands in the third.
        float total = 0.0f;
        float previous = 0.0f;
        for (const auto& p : table) {
            if (passes(p.ref)) total += p.cumulativeArea - previous;
            previous = p.cumulativeArea;
        }
        if (!(total > 0.0f)) return std::nullopt;
        const float target = pick * total;
        float running = 0.0f;
        previous = 0.0f;
        for (const auto& p : table) {
            if (passes(p.ref)) {
                running += p.cumulativeArea - previous;
                // Assigned before the test, so the last passing polygon remains chosen if rounding
                // keeps the sum from passing the target.
                chosen = p.ref;
                if (running > target) break;
            }
            previous = p.cumulativeArea;
        }
    }
    return pointInPolygon(mesh, *impl_->query, chosen, s, t);
}

std::optional<glm::vec3> NavMesh::randomPointInCircle(glm::vec3 center, float radius, NavRandomSource random,
                                                      NavAreaMask areas) const {
    if (!(radius >= 0.0f)) return std::nullopt;
    Impl& m = *impl_;
    const dtQueryFilter f = m.filter(areas);
    glm::vec3 start;
    const dtPolyRef startRef = m.snap(center, f, start);
    if (!startRef) return std::nullopt;
    // Keeps the requested x and z and takes only the height from the snapped point, so that
    // snapping sideways does not shift the circle.
    const glm::vec3 centre(center.x, start.y, center.z);

    // The search spreads from the start polygon through its neighbours, so surface that lies in
    // the circle but is not connected to it is left out. At most kMaxCirclePolys polygons are
    // considered.
    int count = 0;
    m.query->findPolysAroundCircle(startRef, detourVec(centre), radius, &f, m.circlePolys.data(), nullptr,
                                   nullptr, &count, Impl::kMaxCirclePolys);
    if (count == 0) return distance2D(start, center) <= radius ? std::optional(start) : std::nullopt;

    // Two samplers whose accepted draws are both uniform over (reachable surface within the circle):
    // a point in the disc kept when it lands on a reachable polygon, which suits big polygons in a
    // small circle, and a point on a reachable polygon kept when it lands in the disc, which suits
    // small polygons in a big circle. Alternating them keeps the draw uniform and the loop short.
    float polygonAreas[Impl::kMaxCirclePolys];
    float totalArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        float area = 0.0f;
        areaOf(*m.mesh, m.circlePolys[static_cast<std::size_t>(i)], area);
        polygonAreas[i] = area;
        totalArea += area;
    }
    // Bounds the work when almost every draw is rejected; each sampler gets half of the attempts.
    constexpr int kAttempts = 64;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt % 2 == 0) {
            const float angle = random.next() * kTwoPi;
            // The square root spreads points evenly over the disc. With radius 10, a draw of 0.25
            // gives distance 5, and the inner half of the radius does hold a quarter of the disc's
            // area. Without it, points would crowd the centre.
            const float distance = radius * std::sqrt(random.next());
            const glm::vec3 p(center.x + std::cos(angle) * distance, centre.y,
                              center.z + std::sin(angle) * distance);
            // On stacked floors the polygon nearest the centre's height wins.
            float bestGap = FLT_MAX;
            std::optional<glm::vec3> best;
            for (int i = 0; i < count; ++i) {
                float verts[DT_VERTS_PER_POLYGON * 3];
                const dtPolyRef ref = m.circlePolys[static_cast<std::size_t>(i)];
                const int n = polygonVertices(*m.mesh, ref, verts);
                if (n < 3 || !dtPointInPolygon(detourVec(p), verts, n)) continue;
                float height = 0.0f;
                if (dtStatusFailed(m.query->getPolyHeight(ref, detourVec(p), &height))) continue;
                if (std::abs(height - centre.y) < bestGap) {
                    bestGap = std::abs(height - centre.y);
                    best = glm::vec3(p.x, height, p.z);
                }
            }
            if (best) return best;
        } else if (totalArea > 0.0f) {
            const float target = random.next() * totalArea;
            const float s = random.next();
            const float t = random.next();
            // Falls back to the last polygon if the running sum never passes the target.
            int chosen = count - 1;
            float running = 0.0f;
            for (int i = 0; i < count; ++i) {
                running += polygonAreas[i];
                if (running > target) {
                    chosen = i;
                    break;
                }
            }
            const glm::vec3 p =
                pointInPolygon(*m.mesh, *m.query, m.circlePolys[static_cast<std::size_t>(chosen)], s, t);
            // The polygon may stick out of the circle, so a point beyond the radius is thrown away
            // and the next attempt begins. Moving it inside instead would make the draw uneven.
            if (distance2D(p, center) <= radius) return p;
        }
    }
    // The reachable part of the circle is a sliver; the snapped centre is the honest fallback.
    return distance2D(start, center) <= radius ? std::optional(start) : std::nullopt;
}

NavPathStatus NavMesh::findPath(glm::vec3 from, glm::vec3 to, NavPath& path, NavAreaMask areas) const {
    Impl& m = *impl_;
    // Reset first, so that every early return leaves an empty path marked Invalid. Clearing keeps
    // the vector's capacity for reuse.
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    const dtQueryFilter f = m.filter(areas);
    glm::vec3 start;
    glm::vec3 end;
    const dtPolyRef startRef = m.snap(from, f, start);
    const dtPolyRef endRef = m.snap(to, f, end);
    if (!startRef || !endRef) return path.status;

    int polyCount = 0;
    const dtStatus status = m.query->findPath(startRef, endRef, detourVec(start), detourVec(end), &f,
                                              m.pathPolys.data(), &polyCount, Impl::kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path.status;
    const dtPolyRef last = m.pathPolys[static_cast<std::size_t>(polyCount - 1)];
    // Comparing the last polygon with the goal's also catches a route cut short by a full buffer,
    // which Detour does not flag as partial.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != endRef;
    if (partial) {
        // The search stopped at the polygon closest to the goal; end at its closest point.
        end = closestOnPolygon(*m.query, last, end);
    }
    // Corners come in batches of the scratch buffer's size; a longer path carries on from the
    // polygon of the last corner of each batch.
    glm::vec3 legStart = start;
    int firstPoly = 0;
    while (true) {
        int cornerCount = 0;
        m.query->findStraightPath(detourVec(legStart), detourVec(end),
                                  &m.pathPolys[static_cast<std::size_t>(firstPoly)], polyCount - firstPoly,
                                  m.cornerVerts.data(), m.cornerFlags.data(), m.cornerPolys.data(),
                                  &cornerCount, Impl::kMaxPathCorners);
        // From the second batch on, corner 0 repeats the leg's start, which is already stored. If
        // the first batch ends in corner C, the next begins with C again and only the corners
        // after it are added.
        for (int i = path.corners.empty() ? 0 : 1; i < cornerCount; ++i)
            path.corners.emplace_back(m.cornerVerts[static_cast<std::size_t>(i) * 3],
                                      m.cornerVerts[static_cast<std::size_t>(i) * 3 + 1],
                                      m.cornerVerts[static_cast<std::size_t>(i) * 3 + 2]);
        // A buffer with room to spare, or an end flag on its last corner, means the goal has been
        // reached and there is no further batch.
        if (cornerCount < Impl::kMaxPathCorners ||
            (m.cornerFlags[static_cast<std::size_t>(cornerCount - 1)] & DT_STRAIGHTPATH_END))
            break;
        const dtPolyRef lastPoly = m.cornerPolys[static_cast<std::size_t>(cornerCount - 1)];
        const auto* polys = m.pathPolys.data();
        const auto* found = std::find(polys + firstPoly, polys + polyCount, lastPoly);
        // The next leg must start at a later polygon of the route. Stopping when it does not keeps
        // the loop finite, since `firstPoly` can only grow up to `polyCount`.
        if (found == polys + polyCount || found == polys + firstPoly) break;
        firstPoly = static_cast<int>(found - polys);
        legStart = path.corners.back();
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path.status;
}

NavRaycastHit NavMesh::raycast(glm::vec3 from, glm::vec3 to, NavAreaMask areas) const {
    Impl& m = *impl_;
    NavRaycastHit result;
    const dtQueryFilter f = m.filter(areas);
    glm::vec3 start;
    const dtPolyRef startRef = m.snap(from, f, start);
    // With no surface under the start there is nothing to walk on, so the line counts as blocked
    // right where it was asked to begin.
    if (!startRef) {
        result.hit = true;
        result.position = from;
        return result;
    }
    dtRaycastHit hit{};
    // Borrows the path buffer to record the polygons crossed, since no path search is running at
    // the same time.
    hit.path = m.pathPolys.data();
    hit.maxPath = Impl::kMaxPathPolys;
    if (dtStatusFailed(m.query->raycast(startRef, detourVec(start), detourVec(to), &f, 0, &hit, 0))) {
        result.hit = true;
        result.position = start;
        return result;
    }
    const bool blocked = hit.t < 1.0f; // FLT_MAX when the line stays on the surface
    const float t = blocked ? hit.t : 1.0f;
    // Interpolates x and z only; the height of `to` plays no part. From (0, 2, 0) towards (10, 7,
    // 0) with t = 0.4 this gives (4, 2, 0), and the height is then taken from the last polygon
    // crossed.
    glm::vec3 end = start + (glm::vec3(to.x, start.y, to.z) - start) * t;
    if (hit.pathCount > 0) {
        float height = 0.0f;
        const dtPolyRef last = hit.path[hit.pathCount - 1];
        if (dtStatusSucceed(m.query->getPolyHeight(last, detourVec(end), &height)))
            end.y = height;
        else
            end = closestOnPolygon(*m.query, last, end);
    }
    result.hit = blocked;
    result.position = end;
    result.normal =
        blocked ? glm::vec3(hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]) : glm::vec3(0.0f);
    // Horizontal, and measured from the snapped start rather than from `from`.
    result.distance = distance2D(start, end);
    return result;
}

} // namespace eng
