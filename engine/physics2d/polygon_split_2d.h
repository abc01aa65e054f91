#pragma once

// Internal: cuts a simple polygon into convex pieces small enough for Box2D, which only takes
// convex polygons of at most 8 points and silently replaces anything else by its hull.

#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace eng::physics2d_detail {

struct PolygonSplitLimits {
    int maxVertices = 8;
    float weldDistance = 0.0025f; // points closer than this are one point
    float minPieceArea = 1e-6f;   // slivers below this are dropped
};

// Fills pieces with convex, counter-clockwise pieces (3..maxVertices points each) that together
// cover the polygon. Accepts either winding. Returns false with a reason when the polygon has
// fewer than 3 distinct points, no area, non-finite points, or crosses itself.
bool splitPolygon(std::span<const glm::vec2> points, const PolygonSplitLimits& limits,
                  std::vector<std::vector<glm::vec2>>& pieces, std::string& error);

} // namespace eng::physics2d_detail
