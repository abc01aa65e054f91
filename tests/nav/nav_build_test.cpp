// Building navigation meshes: from scene triangles, from a run-time terrain, and bad input.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "nav_test_scenes.h"

using namespace eng;
using navtest::addPlane;

namespace {

// One combination of build settings. A tileSize of 0 builds the mesh in one piece; other sizes are
// counted in cells.
struct PlaneCase {
    const char* name;
    float cellSize;
    float agentRadius;
    int tileSize;
    int threads;
    NavPartition partition;
};

class FlatPlaneBuild : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(FlatPlaneBuild, CoversThePlaneMinusTheAgentRadius) {
    const PlaneCase& c = GetParam();
    NavBuildSettings settings;
    settings.cellSize = c.cellSize;
    settings.agentRadius = c.agentRadius;
    settings.tileSize = c.tileSize;
    settings.threads = c.threads;
    settings.partition = c.partition;
    // The argument is half the side, so the plane runs from -10 to 10 on both axes.
    auto mesh = navtest::build(navtest::plane(10.0f), settings);
    ASSERT_TRUE(mesh);

    // The walkable area stops one radius short of the edges, rounded up to whole cells (and a
    // cell more where the plane's edge falls on a cell boundary).
    const float leastInset = c.agentRadius - 0.01f;
    // For the Default case, 0.5 / 0.2 = 2.5 rounds up to 3 cells, one more makes 4, and 4 * 0.2 +
    // 0.01 = 0.81. With a least inset of 0.49, the low edge must lie between -9.51 and -9.19.
    const float mostInset = (std::ceil(c.agentRadius / c.cellSize) + 1.0f) * c.cellSize + 0.01f;
    for (float low : {mesh->boundsMin().x, mesh->boundsMin().z}) {
        EXPECT_GE(low, -10.0f + leastInset);
        EXPECT_LE(low, -10.0f + mostInset);
    }
    for (float high : {mesh->boundsMax().x, mesh->boundsMax().z}) {
        EXPECT_LE(high, 10.0f - leastInset);
        EXPECT_GE(high, 10.0f - mostInset);
    }
    EXPECT_TRUE(mesh->isPointOnMesh({0.0f, 0.0f, 0.0f}));
    // A point a tenth inside the largest inset allowed, at -9.09 in the Default case, must be on
    // the mesh whichever way the rounding went.
    EXPECT_TRUE(mesh->isPointOnMesh({-10.0f + mostInset + 0.1f, 0.0f, 0.0f}));
    EXPECT_TRUE(mesh->isPointOnMesh({0.0f, 0.0f, 10.0f - mostInset - 0.1f}));
    // Half a radius from the edge, at 9.75 in the Default case, there is still plane below but no
    // room for the agent.
    EXPECT_FALSE(mesh->isPointOnMesh({10.0f - c.agentRadius * 0.5f, 0.0f, 0.0f}));

    // Across the whole plane in one straight line, tiles or not.
    NavPath path;
    EXPECT_EQ(mesh->findPath({-8.0f, 0.0f, -8.0f}, {8.0f, 0.0f, 8.0f}, path), NavPathStatus::Complete);
    // Two corners are just the start and the end. Crossing from one tile to the next must not
    // leave a corner behind.
    EXPECT_EQ(path.corners.size(), 2u);
    if (c.tileSize > 0) {
        // A tile of 32 cells of 0.2 is 6.4 wide, so a plane 20 wide needs several. Without this
        // check the tiled cases could pass on a mesh that was never split.
        EXPECT_GT(mesh->stats().tileCount, 1);
    }
}

// The cases vary cell size, radius, partition, tiling and threads. The last function turns each
// name into part of the test's name, so a name has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Settings, FlatPlaneBuild,
    ::testing::Values(PlaneCase{"Default", 0.2f, 0.5f, 0, 1, NavPartition::Watershed},
                      PlaneCase{"CoarseMonotone", 0.3f, 0.3f, 0, 1, NavPartition::Monotone},
                      PlaneCase{"Layers", 0.25f, 0.6f, 0, 1, NavPartition::Layers},
                      PlaneCase{"Tiled", 0.2f, 0.5f, 32, 1, NavPartition::Watershed},
                      PlaneCase{"TiledThreads", 0.2f, 0.5f, 24, 4, NavPartition::Watershed}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
    const char* name;
    // The box is given by its centre and half extents, with an optional rotation.
    NavBox box;
    bool blocks; // a path across the plane must go around it
};

class PlaneWithBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PlaneWithBox, PathsGoAroundBlockingBoxesOnly) {
    const BoxCase& c = GetParam();
    NavGeometry soup = navtest::plane(10.0f);
    soup.addBox(c.box);
    auto mesh = navtest::build(soup);
    ASSERT_TRUE(mesh);

    NavPath path;
    // Start and end both lie on z = 0 and each box is centred on x = 0, z = 0, so the straight
    // line between them always runs into the box.
    ASSERT_EQ(mesh->findPath({-8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, path), NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_NEAR(path.corners.front().x, -8.0f, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 8.0f, 1e-3f);
    if (!c.blocks) {
        // A low box is simply walked over, so the path stays as straight as on the bare plane.
        EXPECT_EQ(path.corners.size(), 2u);
        return;
    }
    EXPECT_GT(path.corners.size(), 2u);
    // The straight line is 16 long. Even hugging the crate's corners at (-2, 2) and (2, 2) takes
    // 6.32 + 4 + 6.32 = 16.65, so anything shorter must have cut through.
    EXPECT_GT(path.length(), 16.5f);
    // No leg of the path cuts through the box or brushes its faces.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(navtest::legCrossesBox(path.corners[i - 1], path.corners[i], c.box, 0.1f))
            << "leg " << i;
    // Neither under the box nor on its top is walkable.
    EXPECT_FALSE(mesh->isPointOnMesh(c.box.center * glm::vec3(1, 0, 1), 0.5f));
    // The top is the centre raised by the half height: for the crate, 1 + 1 = 2.
    EXPECT_FALSE(mesh->isPointOnMesh(c.box.center + glm::vec3(0, c.box.halfExtents.y, 0), 0.5f));
}

// LowStep is centred at 0.15 with a half height of 0.15, so its top is 0.3 above the plane.
// RotatedWall is turned by 30 degrees to make sure that the box's rotation is taken into account.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PlaneWithBox,
    ::testing::Values(BoxCase{"Crate", NavBox{{0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 2.0f}}, true},
                      BoxCase{"RotatedWall",
                              NavBox{{0.0f, 1.5f, 0.0f},
                                     {0.25f, 1.5f, 3.0f},
                                     glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))},
                              true},
                      // Lower than the climb limit: walked over like a kerb.
                      BoxCase{"LowStep", NavBox{{0.0f, 0.15f, 0.0f}, {2.0f, 0.15f, 2.0f}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerrainBuild, FollowsTheHeightsKeepsOffSteepGroundAndAvoidsObstacles) {
    // Sample rows are one metre apart and start at z = -20, so row 30 lies at z = 10 and row 31 at
    // z = 11. Raising every row from 31 on by the same 3 m leaves the hills beyond as they were
    // and makes only that one strip steep.
    NavTerrain terrain = navtest::hills(40);
    // A 3 m cliff between z = 10 and z = 11, right across: too steep to walk, so it splits the
    // terrain in two.
    for (int z = 0; z < terrain.samplesZ; ++z)
        for (int x = 0; x < terrain.samplesX; ++x)
            if (z >= 31) terrain.heights[static_cast<std::size_t>(z) * terrain.samplesX + x] += 3.0f;
    // The box reaches from y = -1 to y = 5, so it is sunk into the ground and leaves no gap
    // beneath it on uneven terrain. It covers x from -1.5 to 1.5 and z from -6 to 6.
    const NavBox obstacles[] = {NavBox{{0.0f, 2.0f, 0.0f}, {1.5f, 3.0f, 6.0f}}};
    NavBuildResult result = NavMesh::buildFromTerrain(terrain, obstacles, NavBuildSettings{});
    ASSERT_TRUE(result) << result.error;
    // The result owns the mesh, so it has to stay alive for as long as this reference is used.
    const NavMesh& mesh = *result.mesh;
    EXPECT_GT(mesh.stats().polygonCount, 0);
    EXPECT_GT(mesh.stats().buildMilliseconds, 0.0);

    // Points on the mesh follow the terrain.
    for (float x : {-15.0f, -7.5f, 6.0f, 14.0f})
        for (float z : {-15.0f, -4.0f, 5.0f}) {
            // The search box is 0.2 wide but reaches from y = -5 to y = 45. It therefore finds the
            // mesh straight below the point without having to know the height beforehand.
            auto p = mesh.nearestPointInBox({x, 20.0f, z}, {0.1f, 25.0f, 0.1f});
            ASSERT_TRUE(p);
            EXPECT_NEAR(p->x, x, 1e-3f);
            // The mesh only approximates the terrain with flat polygons, so the height may be off
            // by up to a quarter of a metre.
            EXPECT_NEAR(p->y, navtest::terrainHeight(terrain, x, z), 0.25f) << x << ", " << z;
        }
    // The cliff face is not walkable; the plateau above it is, but cannot be reached from below.
    EXPECT_FALSE(mesh.isPointOnMesh({5.0f, navtest::terrainHeight(terrain, 5.0f, 10.5f), 10.5f}, 0.3f));
    NavPath path;
    // Lifts a ground position to the terrain's height, since a point left at y = 0 could be too
    // far above or below the mesh.
    auto onTerrain = [&](float x, float z) { return glm::vec3(x, navtest::terrainHeight(terrain, x, z), z); };
    // The goal has to be shown to lie on the mesh first. Otherwise a partial path could just mean
    // that there was nothing to stand on there.
    EXPECT_TRUE(mesh.isPointOnMesh(onTerrain(5.0f, 15.0f), 0.3f));
    EXPECT_EQ(mesh.findPath(onTerrain(5.0f, 0.0f), onTerrain(5.0f, 15.0f), path), NavPathStatus::Partial);

    // Across the obstacle: around it, never through.
    ASSERT_EQ(mesh.findPath(onTerrain(-8.0f, 0.0f), onTerrain(8.0f, 0.0f), path), NavPathStatus::Complete);
    // The obstacle lies across the line from x = -8 to x = 8 at z = 0, so a path of two corners
    // would have gone through it.
    EXPECT_GT(path.corners.size(), 2u);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(navtest::legCrossesBox(path.corners[i - 1], path.corners[i], obstacles[0], 0.1f));
}

// The parameter is the detail sample distance.
class TerrainDetail : public ::testing::TestWithParam<float> {};

// Recast cannot build height detail with a sample distance of 0 (it loops or crashes), so "no
// detail" and distances under a cell must still come out as a mesh.
TEST_P(TerrainDetail, AnySampleDistanceBuildsAMesh) {
    NavBuildSettings settings;
    settings.detailSampleDistance = GetParam();
    // The second argument flattens the hills, so the right height is exactly 0 and the tolerance
    // below can be tight.
    const NavTerrain terrain = navtest::hills(40, 0.0f);
    // The empty braces mean no obstacles.
    NavBuildResult result = NavMesh::buildFromTerrain(terrain, {}, settings);
    ASSERT_TRUE(result) << result.error;
    auto p = result.mesh->nearestPointInBox({3.0f, 5.0f, 3.0f}, {0.1f, 10.0f, 0.1f});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0.0f, 0.05f);
}

// The three values stand for no detail at all, a distance smaller than a cell, and an ordinary
// one.
INSTANTIATE_TEST_SUITE_P(Distances, TerrainDetail, ::testing::Values(0.0f, 0.05f, 3.0f));

TEST(BuildDeterminism, SameInputSameMeshWhateverTheThreadCount) {
    NavGeometry soup;
    soup.addTerrain(navtest::hills(48));
    // The boxes stand at x = -15, -9, -3, 3, 9 and 15, with z switching between -4 and 4, so that
    // the path has something to wind through.
    for (int i = 0; i < 6; ++i)
        soup.addBox(NavBox{{-15.0f + i * 6.0f, 1.0f, (i % 2 ? 4.0f : -4.0f)}, {1.0f, 2.0f, 3.0f}});
    NavBuildSettings settings;
    settings.tileSize = 40;
    auto single = navtest::build(soup, settings);
    // A second build with the same settings separates two faults: a build that differs from run to
    // run, and one that depends on the number of threads.
    auto again = navtest::build(soup, settings);
    // Only the thread count changes; the tile size stays, because another tiling could rightly
    // give another mesh.
    settings.threads = 4;
    auto threaded = navtest::build(soup, settings);
    ASSERT_TRUE(single && again && threaded);

    NavPath a, b, c;
    single->findPath({-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f}, a);
    again->findPath({-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f}, b);
    threaded->findPath({-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f}, c);
    for (const auto* mesh : {again.get(), threaded.get()}) {
        EXPECT_EQ(mesh->stats().polygonCount, single->stats().polygonCount);
        EXPECT_EQ(mesh->stats().vertexCount, single->stats().vertexCount);
    }
    // The return values above are not used, so the status is read from the path. Without it three
    // empty paths would compare as equal.
    ASSERT_EQ(a.status, NavPathStatus::Complete);
    // The sizes are asserted before the loop, because it indexes all three lists by the length of
    // the first.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    ASSERT_EQ(a.corners.size(), c.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i) {
        // The corners are compared without a tolerance: identical meshes have to give identical
        // numbers.
        EXPECT_EQ(a.corners[i], b.corners[i]);
        EXPECT_EQ(a.corners[i], c.corners[i]);
    }
}

// One input that must be refused, with a piece of the message expected for it. Checking the text
// makes sure that the build failed for the intended reason.
struct BadInput {
    const char* name;
    NavGeometry soup;
    NavBuildSettings settings;
    const char* errorMentions;
};

// Lets a geometry be put together inside the list of cases. It takes a plain function pointer, so
// the lambdas passed to it cannot capture anything.
NavGeometry soupWith(void (*edit)(NavGeometry&)) {
    NavGeometry soup;
    edit(soup);
    return soup;
}

class BadBuildInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadBuildInput, FailsWithAReasonInsteadOfAMesh) {
    const BadInput& c = GetParam();
    // The build is called directly because the test needs the whole result, with its error text,
    // and not only a mesh.
    NavBuildResult result = NavMesh::build(c.soup, c.settings);
    EXPECT_FALSE(result);
    // A failed build must not hand out a half-made mesh next to its error.
    EXPECT_EQ(result.mesh, nullptr);
    EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << result.error;
}

// The same device for settings: start from the defaults and change the one field that the case is
// about.
NavBuildSettings settingsWith(void (*edit)(NavBuildSettings&)) {
    NavBuildSettings s;
    edit(s);
    return s;
}

// Each case breaks one thing and leaves the rest valid. TooBigForOneTile has a plane 1000 wide
// with cells of 0.1, or 10000 cells a side. The last two are well-formed, but leave nothing to
// walk on and so share a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuildInput,
    ::testing::Values(
        BadInput{"Empty", NavGeometry{}, {}, "no triangles or boxes"},
        BadInput{"IndexOutOfRange",
                 soupWith([](NavGeometry& s) {
                     const glm::vec3 v[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
                     // Three vertices allow the indices 0 to 2, so 3 is the first that is out of
                     // range.
                     const std::uint32_t i[] = {0, 1, 3};
                     s.addMesh(v, i);
                 }),
                 {},
                 "vertex that does not exist"},
        BadInput{"NotANumber",
                 soupWith([](NavGeometry& s) {
                     // A single bad coordinate in one vertex is enough to have the whole build
                     // refused.
                     s.addTriangle({0, 0, 0}, {0, NAN, 1}, {1, 0, 1});
                 }),
                 {},
                 "not a finite"},
        BadInput{"FlatBox",
                 soupWith([](NavGeometry& s) {
                     // The half height is 0, so the box has no volume although it has an area.
                     s.addBox(NavBox{{0, 0, 0}, {1, 0, 1}});
                 }),
                 {},
                 "not positive"},
        BadInput{"AreaTooHigh",
                 soupWith([](NavGeometry& s) { addPlane(s, 0, 0, 5, 5, 0, 16); }),
                 {},
                 "areas go up to"},
        BadInput{"TinyTerrain",
                 soupWith([](NavGeometry& s) {
                     NavTerrain t;
                     t.samplesX = 1;
                     t.samplesZ = 5;
                     // Five heights are the right number for 1 x 5 samples, so only the size of
                     // the grid can be at fault.
                     t.heights.assign(5, 0.0f);
                     s.addTerrain(t);
                 }),
                 {},
                 "at least 2 x 2"},
        BadInput{"TerrainMissingHeights",
                 soupWith([](NavGeometry& s) {
                     NavTerrain t;
                     t.samplesX = 10;
                     t.samplesZ = 10;
                     // A grid of 10 x 10 needs 100 heights and gets 50, and the message is
                     // expected to name the number found.
                     t.heights.assign(50, 0.0f);
                     s.addTerrain(t);
                 }),
                 {},
                 "has only 50 heights"},
        BadInput{"ZeroCellSize", navtest::plane(5), settingsWith([](NavBuildSettings& s) { s.cellSize = 0; }),
                 "cell size"},
        BadInput{"VerticalSlope", navtest::plane(5),
                 settingsWith([](NavBuildSettings& s) { s.maxSlopeDegrees = 90; }), "slope"},
        BadInput{"TooBigForOneTile", navtest::plane(500),
                 settingsWith([](NavBuildSettings& s) { s.cellSize = 0.1f; }), "set a tile size"},
        BadInput{"NothingWalkable",
                 soupWith([](NavGeometry& s) { addPlane(s, 0, 0, 5, 5, 0, kNavAreaNotWalkable); }),
                 {},
                 "no walkable surface"},
        BadInput{"NarrowerThanTheAgent",
                 soupWith([](NavGeometry& s) { addPlane(s, 0, 0, 0.6f, 10); }),
                 {},
                 "no walkable surface"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
