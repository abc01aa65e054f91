/*
 * Turns a shape description into Box2D fixtures on a given body. createShapeFixtures clears the
 * result and hands the shape to the builder for its kind. The builders finish their checks before
 * creating the first fixture, so a false return leaves the body untouched and the reason in error.
 * A box or circle gives one fixture, a polygon one per piece and an edge one per segment.
 */
#include "engine/physics2d/shape_builder_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/geometric.hpp>

#include "engine/physics2d/polygon_split_2d.h"

namespace eng::physics2d_detail {

namespace {

bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Vec2 toB2(glm::vec2 v) {
    return {v.x, v.y};
}

// Works on a copy of base, so one definition serves many pieces. CreateFixture clones the shape,
// which is why the builders can pass a local one; the body owns the fixture returned.
b2Fixture* addFixture(b2Body* body, const b2FixtureDef& base, const b2Shape& shape) {
    b2FixtureDef def = base;
    def.shape = &shape;
    return body->CreateFixture(&def);
}

bool buildBox(b2Body* body, const BoxShape2D& box, const b2FixtureDef& base, BuiltShape& out,
              std::string& error) {
    // A negative size builds the same box as a positive one: (-2, 1) gives half extents (1, 0.5).
    glm::vec2 half = glm::abs(box.size) * 0.5f;
    // Has to come before the thickness test: comparisons with NaN are false, so a NaN size would
    // pass it.
    if (!finite(box.size) || !finite(box.offset) || !std::isfinite(box.angle)) {
        error = "box has a value that is not a finite number";
        return false;
    }
    if (half.x * 2.0f < kMinFeatureSize2D || half.y * 2.0f < kMinFeatureSize2D) {
        error = "box is thinner than the smallest feature size";
        return false;
    }
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y, toB2(box.offset), box.angle);
    out.fixtures.push_back(addFixture(body, base, shape));
    return true;
}

bool buildCircle(b2Body* body, const CircleShape2D& circle, const b2FixtureDef& base, BuiltShape& out,
                 std::string& error) {
    if (!std::isfinite(circle.radius) || !finite(circle.offset)) {
        error = "circle has a value that is not a finite number";
        return false;
    }
    // No absolute value is taken here, so unlike a box's size a negative radius is refused.
    if (circle.radius < kMinFeatureSize2D) {
        error = "circle radius is below the smallest feature size";
        return false;
    }
    b2CircleShape shape;
    shape.m_radius = circle.radius;
    shape.m_p = toB2(circle.offset);
    out.fixtures.push_back(addFixture(body, base, shape));
    return true;
}

bool buildPolygon(b2Body* body, const PolygonShape2D& polygon, const b2FixtureDef& base, BuiltShape& out,
                  std::string& error) {
    if (!finite(polygon.offset)) {
        error = "polygon offset is not a finite number";
        return false;
    }
    PolygonSplitLimits limits;
    // Keeps each piece within Box2D's vertex limit, which is also the size of the array filled
    // below.
    limits.maxVertices = b2_maxPolygonVertices;
    // b2PolygonShape::Set merges vertices closer than this, so the split uses the same distance.
    limits.weldDistance = 0.5f * b2_linearSlop;
    std::vector<std::vector<glm::vec2>> pieces;
    if (!splitPolygon(polygon.points, limits, pieces, error)) return false;

    b2Vec2 vertices[b2_maxPolygonVertices];
    for (const auto& piece : pieces) {
        for (std::size_t i = 0; i < piece.size(); ++i)
            vertices[i] = toB2(piece[i] + polygon.offset);
        b2PolygonShape shape;
        shape.Set(vertices, static_cast<int32>(piece.size()));
        out.fixtures.push_back(addFixture(body, base, shape));
    }
    out.multiPolygon = pieces.size() > 1;
    return true;
}

bool buildEdge(b2Body* body, const EdgeShape2D& edge, const b2FixtureDef& base, BuiltShape& out,
               std::string& error) {
    if (!finite(edge.offset) || !std::all_of(edge.points.begin(), edge.points.end(), finite)) {
        error = "edge has a point that is not a finite number";
        return false;
    }
    std::vector<b2Vec2> points;
    points.reserve(edge.points.size());
    glm::vec2 last{0.0f};
    for (glm::vec2 p : edge.points) {
        // Measures from the last point kept, not the last one seen, so a finely spaced line is
        // thinned and not swallowed. With a limit of 1, points at 0, 0.6 and 1.2 keep 0 and 1.2.
        if (!points.empty() && glm::distance(last, p) < kMinFeatureSize2D) continue;
        points.push_back(toB2(p + edge.offset));
        last = p;
    }
    // Catches an empty list, a single point and points that all lie close to the first.
    if (points.size() < 2) {
        error = "edge needs at least 2 distinct points";
        return false;
    }
    // One two-sided segment per piece: Box2D's chains would be smoother at the joints in theory,
    // but they collide from one side only, and 2.4's segments already slide across flat joints.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The line is not closed by itself: 4 points give 3 segments, and a loop must repeat its
        // first point at the end.
        b2EdgeShape segment;
        segment.SetTwoSided(points[i], points[i + 1]);
        out.fixtures.push_back(addFixture(body, base, segment));
    }
    return true;
}

} // namespace

bool createShapeFixtures(b2Body* body, const Shape2D& shape, const b2FixtureDef& base, BuiltShape& out,
                         std::string& error) {
    // Drops pointers left from an earlier build when the caller reuses out.
    out = BuiltShape{};
    return std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            // A new alternative in Shape2D needs a branch here; without one the lambda returns
            // void for it and std::visit does not compile.
            if constexpr (std::is_same_v<S, BoxShape2D>) return buildBox(body, s, base, out, error);
            if constexpr (std::is_same_v<S, CircleShape2D>) return buildCircle(body, s, base, out, error);
            if constexpr (std::is_same_v<S, PolygonShape2D>) return buildPolygon(body, s, base, out, error);
            if constexpr (std::is_same_v<S, EdgeShape2D>) return buildEdge(body, s, base, out, error);
        },
        shape);
}

} // namespace eng::physics2d_detail
