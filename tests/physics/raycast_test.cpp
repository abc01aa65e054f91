// Ray casts, sphere casts and sphere overlaps against every kind of shape.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "physics_test_util.h"

namespace eng {
namespace {

using test::addStaticBox;

// Ids start at 1 because RayCase uses 0 to mean that nothing should be hit.
enum : uint64_t {
    kBox = 1,
    kSphere,
    kCapsule,
    kHull,
    kMesh,
    kTerrain,
    kCompoundBox,
    kCompoundSphere,
    kLayer3Box,
    kTriggerBox,
    kBehindTrigger,
};

constexpr uint32_t kLayer3 = 3;

// Bits 0, 1 and 2 of i choose the sign of x, y and z, so i = 5 gives (half, -half, half). No
// indices are filled in: the result is only good for a convex hull, which is built from the
// points.
std::shared_ptr<MeshData> cubeMesh(float half) {
    auto mesh = std::make_shared<MeshData>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(glm::vec3(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half));
    return mesh;
}

// A 6 x 6 m square in the XZ plane, facing up.
std::shared_ptr<MeshData> quadMesh() {
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    // The winding makes the normals point up: for the first triangle, (v2 - v0) x (v1 - v0) = (6,
    // 0, 6) x (6, 0, 0) = (0, 36, 0).
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// 11 x 11 samples, 1 m apart, rising 0.5 m per metre along X.
std::shared_ptr<HeightFieldData> rampHeights() {
    auto field = std::make_shared<HeightFieldData>();
    field->columns = 11;
    field->rows = 11;
    // Rows are the outer loop, so sample (x, z) lands at index z * 11 + x. Swapping the loops
    // would turn the slope to run along Z.
    for (int z = 0; z < field->rows; ++z)
        for (int x = 0; x < field->columns; ++x)
            field->heights.push_back(0.5f * float(x));
    return field;
}

// Takes the shape by value, so setting its user id leaves the caller's copy alone. The body keeps
// the default type of BodyDesc, which has to be one that accepts meshes and terrain, as a dynamic
// body refuses them. addShape returns 0 when it refuses a shape.
BodyId addStaticShape(PhysicsWorld& world, glm::vec3 position, ShapeDesc shape, uint64_t userId) {
    BodyDesc desc;
    desc.position = position;
    desc.userId = userId;
    BodyId body = world.createBody(desc);
    shape.userId = userId;
    EXPECT_NE(world.addShape(body, shape), 0u) << "shape " << userId;
    return body;
}

class RaycastTest : public ::testing::Test {
protected:
    // The first five shapes sit on different half-axes, so a ray from the origin along +Z, +X, -Z,
    // -X or -Y meets its own target first. Farther along +Z and +X stand the layer 3 box and the
    // trigger with a box behind it. Moving a shape shifts the distances in the tables below.
    void SetUp() override {
        addStaticBox(world, {0, 0, 10}, {1, 1, 1}, 0, kBox);
        addStaticShape(world, {10, 0, 0}, ShapeDesc::sphere(1.0f), kSphere);
        // The second number is the full height with both caps: the top is at y = 1.5, which is why
        // a ray from y = 5 travels 3.5 m and one at y = 1.6 passes over.
        addStaticShape(world, {0, 0, -10}, ShapeDesc::capsule(0.5f, 3.0f), kCapsule);
        addStaticShape(world, {-10, 0, 0}, ShapeDesc::convexHull(cubeMesh(1.0f)), kHull);
        addStaticShape(world, {0, -5, 0}, ShapeDesc::triangleMesh(quadMesh()), kMesh);
        // The body's position is the field's corner, not its middle: it covers x from 20 to 30 and
        // z from -5 to 5. At x = 24 the surface is at -20 + 4 * 0.5 = -18.
        addStaticShape(world, {20, -20, -5}, ShapeDesc::terrain(rampHeights()), kTerrain);

        // A kinematic body of two shapes, one offset from its origin.
        BodyDesc compound;
        compound.type = BodyType::Kinematic;
        compound.position = {5, 10, 5};
        // Differs from both shape ids, so a query that reported the body's id in place of the
        // shape's would fail.
        compound.userId = 100;
        BodyId body = world.createBody(compound);
        ShapeDesc box = ShapeDesc::box({0.5f, 0.5f, 0.5f});
        box.userId = kCompoundBox;
        ShapeDesc sphere = ShapeDesc::sphere(0.5f, {2, 0, 0});
        sphere.userId = kCompoundSphere;
        world.addShape(body, box);
        world.addShape(body, sphere);

        addStaticBox(world, {0, 0, 30}, {1, 1, 1}, kLayer3, kLayer3Box);
        // The trigger's near face is at x = 29 and that of the solid box behind it at x = 34. From
        // x = 20 the expected distance is thus 9 or 14, depending on whether the filter lets
        // triggers through.
        BodyId trigger = test::addTrigger(world, {30, 0, 0}, {1, 1, 1}, kTriggerBox);
        (void)trigger;
        addStaticBox(world, {35, 0, 0}, {1, 1, 1}, 0, kBehindTrigger);
    }

    PhysicsWorld world;
};

struct RayCase {
    std::string name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    QueryFilter filter;
    uint64_t expectShapeUser; // 0: expect a miss
    float expectDistance;
    glm::vec3 expectNormal;
    // Applies to the distance only. Rounded shapes and the hull get a looser value; the point and
    // normal checks use a fixed 1e-3.
    float tolerance = 1e-3f;
};

// Each row is one cast against the scene from SetUp, checked for the shape, distance, point and
// normal.
TEST_F(RaycastTest, ClosestHitTable) {
    const QueryFilter all;
    const QueryFilter triggersToo{kAllLayers, true};
    const QueryFilter notLayer3{kAllLayers & ~(1u << kLayer3), false};
    // Distances are in metres whatever the length of the direction: (0, 0, 7) still gives 9. A ray
    // that starts inside a shape does not report that shape, so from z = 10 it goes on to the face
    // at z = 29, 19 m away. Zero directions and negative or NaN distances count as misses, while
    // an infinite distance is still a valid cast.
    const std::vector<RayCase> cases = {
        {"box face", {0, 0, 0}, {0, 0, 1}, 100, all, kBox, 9.0f, {0, 0, -1}},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, all, kBox, 9.0f, {0, 0, -1}},
        {"sphere", {0, 0, 0}, {1, 0, 0}, 100, all, kSphere, 9.0f, {-1, 0, 0}, 0.005f},
        {"capsule side", {0, 0, 0}, {0, 0, -1}, 100, all, kCapsule, 9.5f, {0, 0, 1}, 0.005f},
        {"capsule cap from above", {0, 5, -10}, {0, -1, 0}, 100, all, kCapsule, 3.5f, {0, 1, 0}, 0.005f},
        {"over the capsule", {0, 1.6f, 0}, {0, 0, -1}, 100, all, 0, 0, {}},
        {"convex hull (margin)", {0, 0, 0}, {-1, 0, 0}, 100, all, kHull, 9.0f, {1, 0, 0}, 0.05f},
        {"triangle mesh", {1, 0, 1}, {0, -1, 0}, 100, all, kMesh, 5.0f, {0, 1, 0}},
        {"mesh from below hits too", {1, -8, 1}, {0, 1, 0}, 100, all, kMesh, 3.0f, {0, -1, 0}},
        {"terrain slope",
         {24, 0, 0},
         {0, -1, 0},
         100,
         all,
         kTerrain,
         18.0f,
         glm::normalize(glm::vec3(-0.5f, 1, 0))},
        {"compound offset child", {7, 0, 5}, {0, 1, 0}, 100, all, kCompoundSphere, 9.5f, {0, -1, 0}},
        {"compound main child", {5, 0, 5}, {0, 1, 0}, 100, all, kCompoundBox, 9.5f, {0, -1, 0}},
        {"between compound children", {6, 0, 5.9f}, {0, 1, 0}, 100, all, 0, 0, {}},
        {"short of the box", {0, 0, 0}, {0, 0, 1}, 8.5f, all, 0, 0, {}},
        {"infinite distance is capped", {0, 0, 0}, {0, 0, 1}, INFINITY, all, kBox, 9.0f, {0, 0, -1}},
        {"layer in mask", {0, 0, 20}, {0, 0, 1}, 100, all, kLayer3Box, 9.0f, {0, 0, -1}},
        {"layer not in mask", {0, 0, 20}, {0, 0, 1}, 100, notLayer3, 0, 0, {}},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, 100, QueryFilter{0, true}, 0, 0, {}},
        {"trigger skipped", {20, 0, 0}, {1, 0, 0}, 100, all, kBehindTrigger, 14.0f, {-1, 0, 0}},
        {"trigger hit when asked", {20, 0, 0}, {1, 0, 0}, 100, triggersToo, kTriggerBox, 9.0f, {-1, 0, 0}},
        {"from inside a box to the next", {0, 0, 10}, {0, 0, 1}, 100, all, kLayer3Box, 19.0f, {0, 0, -1}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, all, 0, 0, {}},
        {"negative distance", {0, 0, 0}, {0, 0, 1}, -1, all, 0, 0, {}},
        {"NaN distance", {0, 0, 0}, {0, 0, 1}, NAN, all, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeHit hit;
        const bool got = world.raycast(c.origin, c.direction, c.maxDistance, hit, c.filter);
        // Misses stop here, which also keeps the zero direction away from the normalize call
        // below, where it would divide by zero.
        if (c.expectShapeUser == 0) {
            EXPECT_FALSE(got) << "hit user " << hit.shapeUserId;
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(hit.shapeUserId, c.expectShapeUser);
        EXPECT_NEAR(hit.distance, c.expectDistance, c.tolerance);
        // The point must lie on the ray at the reported distance, so the two results cannot
        // disagree about the unit.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f,
                    1e-3f);
        // For unit vectors a dot product within 1e-3 of 1 allows about 2.6 degrees of error. A
        // normal of the wrong length would fail too.
        EXPECT_NEAR(glm::dot(hit.normal, c.expectNormal), 1.0f, 1e-3f)
            << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
        EXPECT_TRUE(world.isValid(hit.body));
        EXPECT_EQ(world.userId(hit.body), hit.bodyUserId);
    }
}

TEST_F(RaycastTest, AllHitsAreSortedAndOnePerShape) {
    // Along +X from x = -20: hull (-10), sphere (10), trigger (30, skipped), box behind it (35).
    std::vector<ShapeHit> hits;
    world.raycastAll({-20, 0, 0}, {1, 0, 0}, 100, hits);
    // An assertion, not an expectation, because the lines below index into the vector.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shapeUserId, kHull);
    EXPECT_EQ(hits[1].shapeUserId, kSphere);
    EXPECT_EQ(hits[2].shapeUserId, kBehindTrigger);
    // The sphere's near side is at x = 9, and 9 - (-20) = 29.
    EXPECT_NEAR(hits[1].distance, 29.0f, 1e-3f);

    world.raycastAll({-20, 0, 0}, {1, 0, 0}, 100, hits, QueryFilter{kAllLayers, true});
    // The vector still held three hits from the call before, so a size of 4 also shows that old
    // results are replaced, not added to.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[2].shapeUserId, kTriggerBox);

    // A vertical ray through the offset child meets that child alone.
    world.raycastAll({7, 0, 5}, {0, 1, 0}, 100, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shapeUserId, kCompoundSphere);

    // Short ray: nothing, and the vector is cleared.
    EXPECT_EQ(world.raycastAll({-20, 0, 0}, {1, 0, 0}, 5, hits), 0u);
    EXPECT_TRUE(hits.empty());
}

// No step runs between a change and the next ray, so moving, disabling, enabling and destroying a
// body must each show in queries at once. The box stands high above the rest of the scene, with
// nothing else on the ray's path.
TEST_F(RaycastTest, MovedBodiesAreFoundWhereTheyAreNow) {
    BodyId box = addStaticBox(world, {0, 50, 0}, {1, 1, 1}, 0, 500);
    ShapeHit hit;
    ASSERT_TRUE(world.raycast({0, 40, 0}, {0, 1, 0}, 100, hit));
    EXPECT_EQ(hit.shapeUserId, 500u);
    world.setTransform(box, {0, 70, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(world.raycast({0, 40, 0}, {0, 1, 0}, 100, hit));
    // The lower face is now at y = 69, and 69 - 40 = 29. A stale position would give 9.
    EXPECT_NEAR(hit.distance, 29.0f, 1e-3f);
    world.setEnabled(box, false);
    EXPECT_FALSE(world.raycast({0, 40, 0}, {0, 1, 0}, 100, hit));
    world.setEnabled(box, true);
    EXPECT_TRUE(world.raycast({0, 40, 0}, {0, 1, 0}, 100, hit));
    world.destroyBody(box);
    EXPECT_FALSE(world.raycast({0, 40, 0}, {0, 1, 0}, 100, hit));
}

TEST_F(RaycastTest, SphereCast) {
    ShapeHit hit;
    // A 0.5 m sphere moving along +Z touches the box face at z = 9 after 8.5 m.
    ASSERT_TRUE(world.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.shapeUserId, kBox);
    EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The point is the contact on the box's surface, not the sphere's centre, which stops at z =
    // 8.5.
    EXPECT_NEAR(hit.point.z, 9.0f, 0.01f);
    // Passing 1.4 m beside the box's edge still grazes it with a 0.5 m sphere, 1.6 m misses.
    EXPECT_TRUE(world.sphereCast({1.4f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
    // The box ends at x = 1. A sphere centred at 1.4 reaches in to 0.9 and touches; one at 1.6
    // reaches only to 1.1.
    EXPECT_FALSE(world.sphereCast({1.6f, 0, 0}, 0.5f, {0, 0, 1}, 100, hit));
    EXPECT_FALSE(world.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 8.0f, hit));
}

TEST_F(RaycastTest, OverlapSphereTable) {
    struct Case {
        std::string name;
        glm::vec3 center;
        float radius;
        QueryFilter filter;
        std::vector<uint64_t> expect; // shape user ids, in body order
    };
    // The sphere at (5, 0, 5) shows the sums: the box's nearest edge is 5.66 m away, the ball's
    // surface 7.07 - 1 = 6.07 m and the mesh's corner 5.74 m, so 6.2 m reaches the three. A mask
    // of 1u lets through layer 0 alone, which hides the layer 3 box.
    const std::vector<Case> cases = {
        {"nothing near", {0, 50, 0}, 1.0f, {}, {}},
        {"box, sphere and mesh", {5, 0, 5}, 6.2f, {}, {kBox, kSphere, kMesh}},
        {"just short of the box", {0, 0, 7.9f}, 1.0f, {}, {}},
        {"just into the box", {0, 0, 8.1f}, 1.0f, {}, {kBox}},
        {"compound children one by one", {7, 10, 5}, 0.6f, {}, {kCompoundSphere}},
        {"both compound children", {6, 10, 5}, 0.6f, {}, {kCompoundBox, kCompoundSphere}},
        {"trigger skipped", {30, 0, 0}, 0.5f, {}, {}},
        {"trigger when asked", {30, 0, 0}, 0.5f, {kAllLayers, true}, {kTriggerBox}},
        {"layer masked out", {0, 0, 30}, 0.5f, {1u, false}, {}},
        {"mesh", {1, -5, 1}, 0.5f, {}, {kMesh}},
        {"terrain", {22, -19, 0}, 0.5f, {}, {kTerrain}},
    };
    // Shared by the cases on purpose: a row that expects nothing after a row with hits fails
    // unless the query clears its output.
    std::vector<OverlapHit> hits;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.overlapSphere(c.center, c.radius, hits, c.filter);
        std::vector<uint64_t> got;
        for (const auto& h : hits)
            got.push_back(h.shapeUserId);
        // Comparing whole vectors checks order and duplicates as well as membership.
        EXPECT_EQ(got, c.expect);
    }
}

// A refused shape must return 0 and leave the body as it was. The counts at the end confirm this:
// one shape on the dynamic body, from the hull it may have, and none on the other.
TEST(PhysicsShapes, RejectsShapesItCannotBuild) {
    PhysicsWorld world;
    BodyDesc dynamicDesc;
    dynamicDesc.type = BodyType::Dynamic;
    BodyId dynamic = world.createBody(dynamicDesc);
    BodyId still = world.createBody(BodyDesc{});

    auto broken = std::make_shared<MeshData>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    broken->indices = {0, 1, 7}; // out of range
    auto flat = std::make_shared<HeightFieldData>();
    flat->columns = 3;
    flat->rows = 3;
    flat->heights = {0, 0, 0}; // too few samples

    EXPECT_EQ(world.addShape(still, ShapeDesc::triangleMesh(broken)), 0u);
    EXPECT_EQ(world.addShape(still, ShapeDesc::triangleMesh(nullptr)), 0u);
    EXPECT_EQ(world.addShape(still, ShapeDesc::terrain(flat)), 0u);
    EXPECT_EQ(world.addShape(still, ShapeDesc::convexHull(std::make_shared<MeshData>())), 0u);
    EXPECT_EQ(world.addShape(dynamic, ShapeDesc::triangleMesh(quadMesh())), 0u) << "meshes are static only";
    EXPECT_EQ(world.addShape(dynamic, ShapeDesc::terrain(rampHeights())), 0u);
    // A default-made id belongs to no body in the world.
    EXPECT_EQ(world.addShape(BodyId{}, ShapeDesc::sphere(1)), 0u);
    EXPECT_NE(world.addShape(dynamic, ShapeDesc::convexHull(cubeMesh(1))), 0u);
    EXPECT_EQ(world.shapeCount(dynamic), 1u);
    EXPECT_EQ(world.shapeCount(still), 0u);
}

// Two bodies are built from one mesh with different scales. Destroying the first and letting go of
// the local pointer must not disturb the second.
TEST(PhysicsShapes, SharedMeshSurvivesItsFirstUser) {
    PhysicsWorld world;
    auto mesh = quadMesh();
    BodyId first = addStaticShape(world, {0, 0, 0}, ShapeDesc::triangleMesh(mesh), 1);
    ShapeDesc scaled = ShapeDesc::triangleMesh(mesh);
    scaled.scale = glm::vec3(2.0f);
    BodyId second = addStaticShape(world, {20, 0, 0}, scaled, 2);
    world.destroyBody(first);
    mesh.reset();
    ShapeHit hit;
    // The scaled copy spans x in [14, 26].
    ASSERT_TRUE(world.raycast({25, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.shapeUserId, 2u);
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    world.destroyBody(second);
}

TEST(PhysicsShapes, RemovingAShapeLeavesTheOthers) {
    PhysicsWorld world;
    BodyDesc desc;
    BodyId body = world.createBody(desc);
    ShapeDesc a = ShapeDesc::box({1, 1, 1}, {0, 0, 0});
    a.userId = 1;
    ShapeDesc b = ShapeDesc::box({1, 1, 1}, {5, 0, 0});
    b.userId = 2;
    ShapeDesc c = ShapeDesc::box({1, 1, 1}, {10, 0, 0});
    c.userId = 3;
    world.addShape(body, a);
    ShapeId middle = world.addShape(body, b);
    world.addShape(body, c);
    // Takes out the middle of three, so a mix-up in how the remaining shapes are tracked would
    // show as a wrong id in the rays below. The boxes cover x from -1 to 1, 4 to 6 and 9 to 11,
    // with gaps between them.
    world.removeShape(body, middle);
    ShapeHit hit;
    EXPECT_FALSE(world.raycast({5, 5, 0}, {0, -1, 0}, 10, hit));
    ASSERT_TRUE(world.raycast({10, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.shapeUserId, 3u);
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.shapeUserId, 1u);
}

} // namespace
} // namespace eng
