/*
 * Turns an outline into convex pieces of limited size. splitPolygon first welds close points,
 * makes the winding counter-clockwise and drops straight points, and then checks point count, area
 * and self-crossing. A convex ring goes directly to a fan cut; a concave one is ear-clipped into
 * triangles, which are merged back while they stay convex and within the limit. Clipping and the
 * convexity test read a left turn as convex, so they rely on the winding set earlier. Merging
 * finds shared edges by exact coordinates, which works because pieces copy the ring's points
 * unchanged.
 */
#include "engine/physics2d/polygon_split_2d.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace eng::physics2d_detail {

namespace {

using Ring = std::vector<glm::vec2>;

// Positive when b points to the left of a, negative to the right, zero when they are parallel.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for a counter-clockwise ring. The unit square from (0, 0) adds 0 + 1 + 1
// + 0 = 2 and gives 1.
float signedArea(const Ring& ring) {
    float twice = 0.0f;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i)
        twice += cross(ring[i], ring[(i + 1) % n]);
    return 0.5f * twice;
}

// Turn at vertex i: > 0 left (convex in a counter-clockwise ring), < 0 right, ~0 straight.
float turn(const Ring& ring, std::size_t i) {
    std::size_t n = ring.size();
    glm::vec2 prev = ring[(i + n - 1) % n], here = ring[i], next = ring[(i + 1) % n];
    return cross(here - prev, next - here);
}

// Dividing both sides by the edge lengths leaves the sine of the turn, so the tolerance doesn't
// depend on the polygon's size. A spike that folds straight back also counts as straight, as does
// a zero-length edge.
bool isStraight(const Ring& ring, std::size_t i) {
    std::size_t n = ring.size();
    glm::vec2 e1 = ring[i] - ring[(i + n - 1) % n];
    glm::vec2 e2 = ring[(i + 1) % n] - ring[i];
    return std::abs(cross(e1, e2)) <= 1e-5f * glm::length(e1) * glm::length(e2);
}

// After an erase the next point has moved into place i, so i only advances when a point is kept. A
// ring lying on one line shrinks to 2 points, which splitPolygon then refuses.
void dropStraightPoints(Ring& ring) {
    for (std::size_t i = 0; ring.size() >= 3 && i < ring.size();) {
        if (isStraight(ring, i))
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Distance is measured from the last point kept, not the last one seen. With a weld of 0.0025 and
// points at 0, 0.002 and 0.004, the middle one goes and the third stays.
void weldPoints(Ring& ring, float weld) {
    Ring out;
    out.reserve(ring.size());
    for (glm::vec2 p : ring)
        if (out.empty() || glm::distance(out.back(), p) > weld) out.push_back(p);
    // The ring is closed, so its end is compared with its start too; this removes a first point
    // repeated at the end.
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= weld)
        out.pop_back();
    ring = std::move(out);
}

// A proper crossing has the ends of each segment strictly on opposite sides of the other.
bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Touching counts too: a point lying on a non-adjacent edge makes the outline ambiguous.
    auto onSegment = [](glm::vec2 p, glm::vec2 q, glm::vec2 r, float side) {
        // A side of exactly zero puts r on the line through p and q, so the box test is enough to
        // tell whether it lies between them.
        return side == 0.0f && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return onSegment(a, b, c, d1) || onSegment(a, b, d, d2) || onSegment(c, d, a, d3) ||
           onSegment(c, d, b, d4);
}

// Tests each pair of non-adjacent edges, so the cost grows with the square of the point count.
bool crossesItself(const Ring& ring) {
    std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a vertex and would count as touching. The last edge is also
            // a neighbour of the first.
            bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (adjacent) continue;
            if (segmentsCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return true;
        }
    }
    return false;
}

bool insideOrOnTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise ring into triangles.
bool triangulate(Ring ring, std::vector<Ring>& triangles) {
    // Each pass cuts off one corner, so n points end as n - 2 triangles.
    while (ring.size() > 3) {
        std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            // Only a left turn can be an ear; at a right turn the triangle would lie outside the
            // polygon.
            if (turn(ring, i) <= 0.0f) continue;
            glm::vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                glm::vec2 p = ring[k];
                // Compared by value, so a point that coincides with a corner doesn't block the ear
                // either.
                if (p == a || p == b || p == c) continue;
                blocked = insideOrOnTriangle(p, a, b, c);
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // With no ear left the loop would never end, so give up. The caller then drops the
        // triangles gathered so far.
        if (!clipped) return false;
    }
    triangles.push_back(ring);
    return true;
}

// A right turn within the straight tolerance is let through, so rounding doesn't make a flat side
// look concave.
bool isConvex(const Ring& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (turn(ring, i) < 0.0f && !isStraight(ring, i)) return false;
    return true;
}

// Joins two pieces along a shared edge when the result stays convex and small enough.
bool tryMerge(const Ring& first, const Ring& second, int maxVertices, Ring& merged) {
    std::size_t n1 = first.size(), n2 = second.size();
    for (std::size_t k = 0; k < n1; ++k) {
        glm::vec2 u = first[k], v = first[(k + 1) % n1];
        for (std::size_t m = 0; m < n2; ++m) {
            // Both rings run counter-clockwise, so a shared edge has opposite directions in the
            // two.
            if (second[m] != v || second[(m + 1) % n2] != u) continue;
            merged.clear();
            // Takes all of first starting at v, then second without the two shared points. A, B, C
            // and B, A, D joined along A-B give B, C, A, D.
            for (std::size_t i = 0; i < n1; ++i)
                merged.push_back(first[(k + 1 + i) % n1]);
            for (std::size_t i = 2; i < n2; ++i)
                merged.push_back(second[(m + i) % n2]);
            if (!isConvex(merged)) return false;
            // Points left straight by the join are dropped before counting, so they don't use up
            // the vertex limit.
            dropStraightPoints(merged);
            return static_cast<int>(merged.size()) <= maxVertices;
        }
    }
    return false;
}

// Starts over after each merge because the grown piece may now fit with others. Each merge removes
// a piece, so the loop ends.
void mergePieces(std::vector<Ring>& pieces, int maxVertices) {
    Ring merged;
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < pieces.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !again; ++j) {
                if (!tryMerge(pieces[i], pieces[j], maxVertices, merged)) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                again = true;
            }
        }
    }
}

// A convex ring with too many points becomes a fan of pieces sharing its first point.
void splitConvex(const Ring& ring, int maxVertices, std::vector<Ring>& pieces) {
    // maxVertices must be at least 3, or step would be zero and the loop below would not advance.
    std::size_t n = ring.size(), step = static_cast<std::size_t>(maxVertices - 2);
    if (n <= static_cast<std::size_t>(maxVertices)) {
        pieces.push_back(ring);
        return;
    }
    // Each piece starts at the last point of the one before, so they share an edge. With 10 points
    // and a limit of 8, step is 6 and the pieces are 0 to 7, then 0, 7, 8, 9.
    for (std::size_t start = 1; start + 1 < n; start += step) {
        Ring piece{ring[0]};
        for (std::size_t i = start; i < std::min(n, start + step + 1); ++i)
            piece.push_back(ring[i]);
        pieces.push_back(std::move(piece));
    }
}

} // namespace

bool splitPolygon(std::span<const glm::vec2> points, const PolygonSplitLimits& limits,
                  std::vector<std::vector<glm::vec2>>& pieces, std::string& error) {
    // Cleared first, so pieces is empty whenever false is returned.
    pieces.clear();
    for (glm::vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            error = "polygon has a point that is not a finite number";
            return false;
        }
    }
    Ring ring(points.begin(), points.end());
    weldPoints(ring, limits.weldDistance);
    // Must come before isConvex and triangulate, which would take every corner of a clockwise ring
    // for a right turn.
    if (signedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());
    dropStraightPoints(ring);
    if (ring.size() < 3) {
        error = "polygon needs at least 3 distinct points off one line";
        return false;
    }
    // An outline whose loops cancel out, such as an even figure of eight, ends here before the
    // crossing test.
    if (std::abs(signedArea(ring)) <= limits.minPieceArea) {
        error = "polygon has no area";
        return false;
    }
    if (crossesItself(ring)) {
        error = "polygon outline crosses itself";
        return false;
    }

    if (isConvex(ring)) {
        splitConvex(ring, limits.maxVertices, pieces);
        return true;
    }
    std::vector<Ring> triangles;
    if (!triangulate(ring, triangles)) {
        error = "polygon could not be cut into triangles";
        return false;
    }
    mergePieces(triangles, limits.maxVertices);
    // Slivers are removed only after merging, so a thin triangle that could join a neighbour still
    // adds its area to the result.
    std::erase_if(triangles, [&](const Ring& t) { return signedArea(t) <= limits.minPieceArea; });
    pieces = std::move(triangles);
    if (pieces.empty()) {
        error = "polygon has no area";
        return false;
    }
    return true;
}

} // namespace eng::physics2d_detail
