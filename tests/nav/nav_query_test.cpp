// Queries on a built mesh: snapping, on-mesh tests, random points, paths and ray casts.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "nav_test_scenes.h"

using namespace eng;

namespace {

// A 20 x 20 m floor (walkable to about +-9.4 m) with a 4 x 4 m crate in the middle.
std::shared_ptr<NavMesh> floorWithCrate() {
    // The crate covers -2 to 2 m in x and z and stands on the floor, from y = 0 to 2.
    NavGeometry geometry = navtest::plane(10.0f);
    geometry.addBox(NavBox{{0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 2.0f}});
    return navtest::build(geometry);
}

// One query and its outcome; an empty `expected` means that nothing walkable lies within the
// radius.
struct SnapCase {
    const char* name;
    glm::vec3 query;
    float radius;
    std::optional<glm::vec3> expected;
};

class NearestPoint : public ::testing::TestWithParam<SnapCase> {};

TEST_P(NearestPoint, SnapsOntoTheClosestWalkablePointWithinTheRadius) {
    // Built on first use and shared by all cases of this test, which just query it.
    static const auto mesh = floorWithCrate();
    const SnapCase& c = GetParam();
    const auto found = mesh->nearestPoint(c.query, c.radius);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    // The assertion above has matched both sides, so this return is taken just where no point was
    // expected.
    if (!found) return;
    // Wall-side points depend on erosion, rounded to cells.
    EXPECT_NEAR(found->x, c.expected->x, 0.21f);
    EXPECT_NEAR(found->y, c.expected->y, 0.05f);
    EXPECT_NEAR(found->z, c.expected->z, 0.21f);
    EXPECT_TRUE(mesh->isPointOnMesh(*found, 0.05f));
}

// The edge cases hang on the walkable limit near 9.4 m: from x = 12 it is 2.6 m away, inside a
// radius of 3 but outside 2. InsideTheCrate leaves through the +x face at 2 m and ends about 0.6 m
// beyond it. OnTheCrate finds nothing because the crate's top is not walkable surface.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestPoint,
    ::testing::Values(SnapCase{"Above", {5.0f, 1.0f, 5.0f}, 2.0f, glm::vec3(5.0f, 0.0f, 5.0f)},
                      SnapCase{"Below", {5.0f, -0.5f, -5.0f}, 1.0f, glm::vec3(5.0f, 0.0f, -5.0f)},
                      SnapCase{"TooHigh", {5.0f, 3.0f, 5.0f}, 2.0f, std::nullopt},
                      SnapCase{"BeyondTheEdge", {12.0f, 0.0f, 0.0f}, 3.0f, glm::vec3(9.4f, 0.0f, 0.0f)},
                      SnapCase{"BeyondTheEdgeOutOfReach", {12.0f, 0.0f, 0.0f}, 2.0f, std::nullopt},
                      // Inside the crate: out to the nearest free side, past the agent radius.
                      SnapCase{"InsideTheCrate", {1.5f, 0.5f, 0.2f}, 3.0f, glm::vec3(2.6f, 0.0f, 0.2f)},
                      SnapCase{"OnTheCrate", {0.0f, 2.0f, 0.0f}, 1.0f, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NearestPointInBox, PrefersTheSurfaceStraightBelow) {
    NavGeometry geometry = navtest::plane(10.0f);
    navtest::addPlane(geometry, -3.0f, -3.0f, 3.0f, 3.0f, 3.0f); // a raised deck over the floor
    auto mesh = navtest::build(geometry);
    ASSERT_TRUE(mesh);
    // This box reaches from y = -0.5 to 7.5 and holds both surfaces; the deck, 0.5 m below the
    // query, has to win over the floor 3.5 m below.
    auto onDeck = mesh->nearestPointInBox({0.0f, 3.5f, 0.0f}, {1.0f, 4.0f, 1.0f});
    ASSERT_TRUE(onDeck);
    EXPECT_NEAR(onDeck->y, 3.0f, 0.05f);
    // Here the box covers y = -0.5 to 1.5, so the deck at 3 m is out of reach and the floor is the
    // answer.
    auto onFloor = mesh->nearestPointInBox({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->y, 0.0f, 0.05f);
    // From y = 1 to 2 the box lies between the two surfaces and touches neither.
    EXPECT_FALSE(mesh->nearestPointInBox({0.0f, 1.5f, 0.0f}, {1.0f, 0.5f, 1.0f}));
}

TEST(RandomPoint, AlwaysOnTheMeshRepeatableAndSpreadByArea) {
    auto mesh = floorWithCrate();
    ASSERT_TRUE(mesh);
    navtest::Random random(7);
    std::vector<glm::vec3> points;
    int leftHalf = 0;
    for (int i = 0; i < 600; ++i) {
        auto p = mesh->randomPoint(random);
        ASSERT_TRUE(p);
        ASSERT_TRUE(mesh->isPointOnMesh(*p, 0.01f)) << p->x << ", " << p->y << ", " << p->z;
        points.push_back(*p);
        // The comparison adds 1 for a point on the left and 0 otherwise.
        leftHalf += p->x < 0.0f;
    }
    // The scene is symmetric about x = 0, so half the points belong on each side. With 600 draws
    // the share's standard deviation is about 0.02, which puts the tolerance near four deviations.
    EXPECT_NEAR(leftHalf / 600.0f, 0.5f, 0.08f);

    // The same seed must replay the whole sequence exactly, so a call may depend on nothing but
    // the mesh and the generator's state.
    navtest::Random again(7);
    for (const glm::vec3& expected : points)
        EXPECT_EQ(*mesh->randomPoint(again), expected);
    navtest::Random other(8);
    EXPECT_NE(*mesh->randomPoint(other), points.front());
}

TEST(RandomPoint, KeepsToTheAreasAsked) {
    NavGeometry geometry;
    navtest::addPlane(geometry, -10.0f, -5.0f, 0.0f, 5.0f, 0.0f, 1);
    navtest::addPlane(geometry, 0.0f, -5.0f, 10.0f, 5.0f, 0.0f, 2);
    auto mesh = navtest::build(geometry);
    ASSERT_TRUE(mesh);
    navtest::Random random(3);
    for (int i = 0; i < 200; ++i) {
        // The mask has one bit per area id, so 1u << 2 admits just the right-hand plane, which was
        // added with area 2.
        auto p = mesh->randomPoint(random, 1u << 2);
        ASSERT_TRUE(p);
        EXPECT_GT(p->x, 0.0f);
    }
    // No surface carries area 5, so the result is empty rather than a point from some other area.
    EXPECT_FALSE(mesh->randomPoint(random, 1u << 5));
}

struct CircleCase {
    const char* name;
    glm::vec3 center;
    float radius;
};

class RandomPointInCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(RandomPointInCircle, LandsOnReachableSurfaceInsideTheCircle) {
    // The left island gets a crate of its own, 2 m wide and 6 m long, so that a circle there can
    // hold surface that is reached by going around.
    static const auto mesh = [] {
        NavGeometry geometry = navtest::twoIslands();
        geometry.addBox(NavBox{{-7.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}});
        return navtest::build(geometry);
    }();
    const CircleCase& c = GetParam();
    // Seeded anew for each case, so a case gives the same points whether it runs alone or with the
    // others.
    navtest::Random random(11);
    NavPath path;
    for (int i = 0; i < 150; ++i) {
        auto p = mesh->randomPointInCircle(c.center, c.radius, random);
        ASSERT_TRUE(p);
        ASSERT_TRUE(mesh->isPointOnMesh(*p, 0.01f));
        // Measured horizontally, with a small allowance for rounding at the rim.
        EXPECT_LE(std::hypot(p->x - c.center.x, p->z - c.center.z), c.radius + 1e-4f);
        // Reachable from the centre: never on the other island.
        EXPECT_EQ(mesh->findPath(c.center, *p, path), NavPathStatus::Complete);
    }
}

// ReachingAcrossTheGap is the telling case: its circle runs to x = 5 and covers part of the other
// island, which starts at x = 2, so distance alone would let unreachable points through.
// WholeIsland has a radius far larger than the island it is centred on.
INSTANTIATE_TEST_SUITE_P(Cases, RandomPointInCircle,
                         ::testing::Values(CircleCase{"SmallOnOnePolygon", {-10.0f, 0.0f, -4.0f}, 0.5f},
                                           CircleCase{"AroundTheCrate", {-7.0f, 0.0f, 3.6f}, 3.0f},
                                           CircleCase{"ReachingAcrossTheGap", {-3.0f, 0.0f, 0.0f}, 8.0f},
                                           CircleCase{"WholeIsland", {7.0f, 0.0f, 0.0f}, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomPointInCircle, EmptyWhenTheCentreIsOffTheMesh) {
    auto mesh = navtest::build(navtest::twoIslands());
    navtest::Random random(1);
    // The centre lies in the 4 m gap. The circle covers ground on both sides, but the centre
    // itself has to be on the mesh.
    EXPECT_FALSE(mesh->randomPointInCircle({0.0f, 0.0f, 0.0f}, 10.0f, random));
    // Above the left island, but 20 m up, which is too far to count as standing on it.
    EXPECT_FALSE(mesh->randomPointInCircle({-7.0f, 20.0f, 0.0f}, 10.0f, random));
}

TEST(FindPath, ReportsCompletePartialAndInvalid) {
    auto mesh = navtest::build(navtest::twoIslands());
    ASSERT_TRUE(mesh);
    NavPath path;

    EXPECT_EQ(mesh->findPath({-10.0f, 0.0f, -3.0f}, {-4.0f, 0.0f, 3.0f}, path), NavPathStatus::Complete);
    // With nothing in the way a path is just its start and its end, here hypot(6, 6) = 8.49 m
    // apart.
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.length(), std::hypot(6.0f, 6.0f), 1e-3f);

    // The other island: as far as this island goes, at its edge facing the goal.
    EXPECT_EQ(mesh->findPath({-10.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, path), NavPathStatus::Partial);
    ASSERT_GE(path.corners.size(), 2u);
    // One radius from the edge, rounded out to whole cells.
    EXPECT_GE(path.corners.back().x, -2.9f);
    EXPECT_LE(path.corners.back().x, -2.5f);

    // The start is in the gap, on neither island. `path` still holds the partial result from
    // above, so the check that follows also shows that an invalid search empties it.
    EXPECT_EQ(mesh->findPath({0.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, path), NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
    // Here the start is fine, but the goal hangs 9 m above the surface.
    EXPECT_EQ(mesh->findPath({-8.0f, 0.0f, 0.0f}, {-8.0f, 9.0f, 0.0f}, path), NavPathStatus::Invalid);
}

TEST(FindPath, AVeryWindingPathKeepsEveryCorner) {
    // 140 walls across a long corridor, gaps alternating between the two sides: the way through
    // zigzags round every wall, more corners than one batch of the corner search holds.
    constexpr int kWalls = 140;
    NavGeometry geometry;
    constexpr float kSpacing = 3.0f;
    // 424 m long and 10 m wide, with 2 m of free floor before x = 0 and after x = 420.
    navtest::addPlane(geometry, -2.0f, -5.0f, kSpacing * kWalls + 2.0f, 5.0f);
    std::vector<NavBox> walls;
    for (int i = 0; i < kWalls; ++i) {
        const float z = i % 2 == 0 ? -1.5f : 1.5f; // 7 m long, leaving a 3 m gap
        // A wall centred on z = -1.5 spans -5 to 2 and leaves the gap at 2 to 5; the next one
        // mirrors it. Each is 0.4 m thick.
        walls.push_back(NavBox{{kSpacing * (i + 0.5f), 1.0f, z}, {0.2f, 1.0f, 3.5f}});
        geometry.addBox(walls.back());
    }
    auto mesh = navtest::build(geometry);
    ASSERT_TRUE(mesh);
    NavPath path;
    const glm::vec3 to(kSpacing * kWalls + 1.0f, 0.0f, 0.0f);
    ASSERT_EQ(mesh->findPath({-1.0f, 0.0f, 0.0f}, to, path), NavPathStatus::Complete);
    // Rounding both edges of each wall makes about 280 corners, so 256 is passed even if a few of
    // them merge.
    EXPECT_GT(path.corners.size(), 256u);
    // A path cut off after some number of corners would end well short of the goal.
    EXPECT_NEAR(glm::length(path.corners.back() - to), 0.0f, 0.05f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Neighbouring corners must differ; a repeated one would add a leg of zero length.
        EXPECT_NE(path.corners[i], path.corners[i - 1]);
        // Wall i stands in the middle of the stretch from 3 * i to 3 * (i + 1), so dividing and
        // truncating gives its index: x = 7.5 belongs to wall 2. The goal at x = 421 gives 140 and
        // is clamped to the last wall, 139.
        const int wall = std::clamp(static_cast<int>(path.corners[i].x / kSpacing), 0, kWalls - 1);
        // A leg can start or end near the next wall along, so both neighbours are tested as well,
        // within the array's bounds.
        for (int w = std::max(wall - 1, 0); w <= std::min(wall + 1, kWalls - 1); ++w)
            EXPECT_FALSE(navtest::legCrossesBox(path.corners[i - 1], path.corners[i],
                                                walls[static_cast<std::size_t>(w)], 0.05f));
    }
}

TEST(FindPath, AreaCostsAndMasksSteerAroundAPatch) {
    NavGeometry geometry;
    navtest::addPlane(geometry, -10.0f, -10.0f, 10.0f, 10.0f, 0.0f, 1);
    navtest::addPlane(geometry, -3.0f, -3.0f, 3.0f, 3.0f, 0.01f, 2); // a patch of mud
    auto mesh = navtest::build(geometry);
    ASSERT_TRUE(mesh);
    const glm::vec3 from(-8.0f, 0.0f, 0.0f);
    const glm::vec3 to(8.0f, 0.0f, 0.0f);
    NavPath path;

    ASSERT_EQ(mesh->findPath(from, to, path), NavPathStatus::Complete);
    // Both areas still cost the same, so the shortest way is straight through the patch.
    EXPECT_EQ(path.corners.size(), 2u);

    // The 6 m of mud now count as 60, which makes the straight line cost 70 against roughly 17.7 m
    // around a corner of the patch.
    mesh->setAreaCost(2, 10.0f);
    ASSERT_EQ(mesh->findPath(from, to, path), NavPathStatus::Complete);
    EXPECT_GT(path.corners.size(), 2u);
    // Put back so that the next search has to avoid the patch because of its mask and not its
    // cost.
    mesh->setAreaCost(2, 1.0f);

    // Just area 1 is allowed, which rules the mud out altogether instead of making it expensive.
    ASSERT_EQ(mesh->findPath(from, to, path, 1u << 1), NavPathStatus::Complete);
    // Tested with a margin of -0.1, which shrinks the box, so legs running along the patch's
    // border do not count as crossing it.
    const NavBox mud{{0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 3.0f}};
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(navtest::legCrossesBox(path.corners[i - 1], path.corners[i], mud, -0.1f));
}

TEST(Raycast, StopsAtTheEdgeOfTheWalkableSurface) {
    auto mesh = floorWithCrate();
    ASSERT_TRUE(mesh);
    const NavRaycastHit clear = mesh->raycast({-8.0f, 0.0f, 5.0f}, {8.0f, 0.0f, 5.0f});
    // No hit means that the ray reached its target, so the position is the end point and the
    // distance is the full 16 m.
    EXPECT_FALSE(clear.hit);
    EXPECT_NEAR(clear.position.x, 8.0f, 1e-3f);
    EXPECT_NEAR(clear.distance, 16.0f, 1e-3f);

    // Toward the crate: stops one agent radius before its -x face, facing back along the ray.
    const NavRaycastHit blocked = mesh->raycast({-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f});
    EXPECT_TRUE(blocked.hit);
    EXPECT_GE(blocked.position.x, -2.9f);
    EXPECT_LE(blocked.position.x, -2.5f);
    EXPECT_NEAR(blocked.position.y, 0.0f, 0.05f);
    EXPECT_NEAR(blocked.normal.x, -1.0f, 0.05f);
    // The ray starts at x = -8 and runs along x, so stopping at x = -2.6, for example, means a
    // distance of 5.4 m.
    EXPECT_NEAR(blocked.distance, blocked.position.x + 8.0f, 1e-3f);
}

} // namespace
