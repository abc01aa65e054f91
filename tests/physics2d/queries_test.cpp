// Ray casts and overlap queries.

#include <gtest/gtest.h>

#include "tests/physics2d/world_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

// Along y = 0.5 from the origin: a trigger at x 2..3 (layer 2), a box at x 4.5..5.5 (layer 1),
// a ball of radius 0.25 at x = 8 (layer 0), a notched square at x 10.5..11.5 (layer 1) that is
// split into pieces; a ground slab below with its top at y = 0.
struct QueryScene {
    PhysicsWorld2D world;
    BodyId2D boxBody;
    ColliderId2D trigger, box, ball, notched, ground;

    // The order of these calls matters: the overlap tests expect results in creation order, with
    // the ground first. User ids 1 to 4 follow the row from left to right, and the ground reports
    // 1000.
    QueryScene() {
        ground = addGround(world, 0.0f);
        trigger = add({2.5f, 0.5f}, BoxShape2D{{1.0f, 1.0f}}, layerBit2D(2), true, 1);
        box = add({5.0f, 0.5f}, BoxShape2D{{1.0f, 1.0f}}, layerBit2D(1), false, 2);
        boxBody = world.colliderBody(box);
        ball = add({8.0f, 0.5f}, CircleShape2D{0.25f}, layerBit2D(0), false, 3);
        // The fourth corner pulls the top edge down to the square's centre, which makes the
        // outline concave. In the world the notch's tip is at (11, 0.5).
        notched =
            add({11.0f, 0.5f},
                PolygonShape2D{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-0.5f, 0.5f}}},
                layerBit2D(1), false, 4);
    }

    // Puts each shape on a static body of its own, so nothing moves and ignoring one body removes
    // one shape from the row. The world is not stepped afterwards; queries have to see colliders
    // as soon as they are created.
    ColliderId2D add(glm::vec2 at, Shape2D shape, uint32_t layer, bool isTrigger, uint64_t userId) {
        BodyDef2D def;
        def.type = BodyType2D::Static;
        def.position = at;
        auto body = world.createBody(def);
        ColliderDef2D collider;
        collider.shape = std::move(shape);
        collider.filter.categoryBits = layer;
        collider.isTrigger = isTrigger;
        collider.userId = userId;
        return world.createCollider(body, collider);
    }
};

} // namespace

TEST(Queries, RayCastFindsTheNearestAllowedCollider) {
    QueryScene scene;
    struct Case {
        const char* name;
        glm::vec2 origin;
        glm::vec2 direction;
        float maxDistance;
        QueryFilter2D filter;
        uint64_t expectedUserId; // 0: no hit
        float expectedDistance;
        glm::vec2 expectedNormal;
    };
    QueryFilter2D solidOnly;
    solidOnly.hitTriggers = false;
    // Copied from solidOnly, as notTheBox is below, so the trigger at x = 2 cannot answer before
    // the effect of the mask or the ignored body shows.
    QueryFilter2D notLayer1 = solidOnly;
    // Leaves out the box and the notched square, both on layer 1. The next hit is the ball, at 8 -
    // 0.25 = 7.75.
    notLayer1.maskBits = ~layerBit2D(1);
    QueryFilter2D notTheBox = solidOnly;
    notTheBox.ignoreBody = scene.boxBody;
    // Distances are in metres from the origin, whatever the direction's length: {10, 0} still
    // gives 4.5. A ray starting inside a collider passes it by, so from x = 5 the ball is met
    // after 2.75 m. Starting inside the notched square finds nothing at all, so the seam between
    // its pieces must not count as a surface. A zero direction is a plain miss.
    const Case cases[] = {
        {"triggers are hit by default", {0.0f, 0.5f}, {1.0f, 0.0f}, 20.0f, {}, 1, 2.0f, {-1.0f, 0.0f}},
        {"triggers skipped", {0.0f, 0.5f}, {1.0f, 0.0f}, 20.0f, solidOnly, 2, 4.5f, {-1.0f, 0.0f}},
        {"layer masked out", {0.0f, 0.5f}, {1.0f, 0.0f}, 20.0f, notLayer1, 3, 7.75f, {-1.0f, 0.0f}},
        {"own body ignored", {0.0f, 0.5f}, {1.0f, 0.0f}, 20.0f, notTheBox, 3, 7.75f, {-1.0f, 0.0f}},
        {"direction need not be unit length",
         {0.0f, 0.5f},
         {10.0f, 0.0f},
         20.0f,
         solidOnly,
         2,
         4.5f,
         {-1.0f, 0.0f}},
        {"too short", {0.0f, 0.5f}, {1.0f, 0.0f}, 1.9f, {}, 0, 0.0f, {}},
        {"pointing away", {0.0f, 0.5f}, {-1.0f, 0.0f}, 20.0f, {}, 0, 0.0f, {}},
        {"no direction", {0.0f, 0.5f}, {0.0f, 0.0f}, 20.0f, {}, 0, 0.0f, {}},
        {"starting inside the box skips it",
         {5.0f, 0.5f},
         {1.0f, 0.0f},
         20.0f,
         solidOnly,
         3,
         2.75f,
         {-1.0f, 0.0f}},
        {"starting inside a split polygon skips it", {10.7f, 0.3f}, {1.0f, 0.0f}, 20.0f, {}, 0, 0.0f, {}},
        {"down onto the box", {5.0f, 5.0f}, {0.0f, -1.0f}, 20.0f, {}, 2, 4.0f, {0.0f, 1.0f}},
        {"down past everything to the ground",
         {12.0f, 5.0f},
         {0.0f, -1.0f},
         20.0f,
         {},
         1000,
         5.0f,
         {0.0f, 1.0f}},
        {"infinite distance", {0.0f, 0.5f}, {1.0f, 0.0f}, INFINITY, solidOnly, 2, 4.5f, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit2D hit;
        bool found = scene.world.rayCast(c.origin, c.direction, c.maxDistance, hit, c.filter);
        ASSERT_EQ(found, c.expectedUserId != 0);
        // A miss has nothing more to compare, and the zero direction must not reach the normalize
        // call below.
        if (!found) continue;
        EXPECT_EQ(hit.colliderUserId, c.expectedUserId);
        EXPECT_EQ(scene.world.colliderUserId(hit.collider), c.expectedUserId);
        // The hit carries its own copies of the user id and the body; both must agree with what
        // the world says about the collider.
        EXPECT_EQ(hit.body, scene.world.colliderBody(hit.collider));
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
        // The fraction is relative to the length really cast, which is capped at 10000. A hit at
        // 4.5 m gives 0.225 for a 20 m ray but 0.00045 for an infinite one.
        float length = std::min(c.maxDistance, 10000.0f);
        EXPECT_NEAR(hit.fraction, c.expectedDistance / length, 1e-4f);
        glm::vec2 expectedPoint = c.origin + glm::normalize(c.direction) * c.expectedDistance;
        EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-3f);
        EXPECT_NEAR(hit.point.y, expectedPoint.y, 1e-3f);
        EXPECT_NEAR(hit.normal.x, c.expectedNormal.x, 1e-3f);
        EXPECT_NEAR(hit.normal.y, c.expectedNormal.y, 1e-3f);
    }
}

TEST(Queries, RayCastAllListsEachColliderOnceNearestFirst) {
    QueryScene scene;
    // The ray crosses two pieces of the notched square.
    std::vector<RayHit2D> hits(3); // old contents are replaced
    // At y = 0.45 the ray runs just below the notch's tip, so it stays in solid material from one
    // piece to the next. The ground's top at y = 0 is not touched.
    int count = scene.world.rayCastAll({0.0f, 0.45f}, {1.0f, 0.0f}, 20.0f, hits);

    // The two pieces of the notched square must be merged into one hit; otherwise there would be
    // five.
    ASSERT_EQ(count, 4);
    ASSERT_EQ(hits.size(), 4u);
    const uint64_t expectedIds[] = {1, 2, 3, 4};
    const float expectedDistances[] = {2.0f, 4.5f, 7.75f, 10.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[i].colliderUserId, expectedIds[i]);
        // The ray passes 0.05 below the ball's centre and meets it at about 7.755 instead of 7.75,
        // hence the wider tolerance.
        EXPECT_NEAR(hits[i].distance, expectedDistances[i], 0.01f);
    }

    QueryFilter2D onlyLayer1;
    onlyLayer1.maskBits = layerBit2D(1);
    EXPECT_EQ(scene.world.rayCastAll({0.0f, 0.45f}, {1.0f, 0.0f}, 20.0f, hits, onlyLayer1), 2);
    // The list still holds the two hits of the call before, so a miss has to empty it.
    EXPECT_EQ(scene.world.rayCastAll({0.0f, 0.45f}, {-1.0f, 0.0f}, 20.0f, hits), 0);
    EXPECT_TRUE(hits.empty());
}

TEST(Queries, OverlapsFindCollidersInCreationOrder) {
    QueryScene scene;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each one
        // receives the scene and the output list.
        int (*query)(QueryScene&, std::vector<ColliderId2D>&);
        std::vector<uint64_t> expectedIds;
    };
    const Case cases[] = {
        {"point in the box",
         [](QueryScene& s, auto& out) {
             return s.world.overlapPoint({5.2f, 0.7f}, out);
         },
         {2}},
        {"point in nothing",
         [](QueryScene& s, auto& out) {
             return s.world.overlapPoint({6.5f, 0.5f}, out);
         },
         {}},
        {"point on the ground",
         [](QueryScene& s, auto& out) {
             return s.world.overlapPoint({30.0f, -0.1f}, out);
         },
         {1000}},
        {"circle over trigger and box",
         [](QueryScene& s, auto& out) {
             // The nearest corners, (3, 1) of the trigger and (4.5, 1) of the box, are both about
             // 0.90 away, inside the radius of 1. The ground is 1.5 below.
             return s.world.overlapCircle({3.75f, 1.5f}, 1.0f, out);
         },
         {1, 2}},
        {"circle just short of the box",
         [](QueryScene& s, auto& out) {
             // The box's nearest corner, (5.5, 1), is about 1.12 away.
             return s.world.overlapCircle({6.0f, 2.0f}, 0.9f, out);
         },
         {}},
        {"circle without triggers",
         [](QueryScene& s, auto& out) {
             QueryFilter2D filter;
             filter.hitTriggers = false;
             return s.world.overlapCircle({3.75f, 1.5f}, 1.0f, out, filter);
         },
         {2}},
        {"box along the row",
         [](QueryScene& s, auto& out) {
             // The size is the full width, not half: the area spans x 1.5 to 8.5 and ends before
             // the notched square at 10.5.
             return s.world.overlapBox({5.0f, 0.5f}, {7.0f, 0.2f}, 0.0f, out);
         },
         {1, 2, 3}},
        {"turned box reaching down to the ground",
         [](QueryScene& s, auto& out) {
             // Two metres tall around y = 0.5, so it reaches below the ground's top. The ground is
             // listed before the ball because it was created first, not because it is nearer.
             return s.world.overlapBox({8.0f, 0.5f}, {0.2f, 2.0f}, 0.1f, out);
         },
         {1000, 3}},
        {"circle masked to layer 0",
         [](QueryScene& s, auto& out) {
             QueryFilter2D filter;
             filter.maskBits = layerBit2D(0);
             // The circle covers the whole row, so the mask alone decides: the ground and the ball
             // are on layer 0.
             return s.world.overlapCircle({5.0f, 0.5f}, 10.0f, out, filter);
         },
         {1000, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ColliderId2D> found{ColliderId2D{99, 99}}; // old contents are replaced
        int count = c.query(scene, found);
        // Also catches a query that appends to the old contents, and keeps the loop below within
        // the expected list.
        ASSERT_EQ(count, static_cast<int>(c.expectedIds.size()));
        ASSERT_EQ(found.size(), c.expectedIds.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(scene.world.colliderUserId(found[i]), c.expectedIds[i]);
    }
}

TEST(Queries, EdgesAreHitByRaysFromEitherSideButHoldNoPoints) {
    PhysicsWorld2D world;
    BodyDef2D def;
    def.type = BodyType2D::Static;
    auto body = world.createBody(def);
    // The same line twice, first as a single segment and then with an extra point in the middle,
    // so that both forms of edge are covered.
    for (auto points : {std::vector<glm::vec2>{{-5.0f, 0.0f}, {5.0f, 0.0f}},
                        std::vector<glm::vec2>{{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}}}) {
        SCOPED_TRACE(points.size());
        ColliderDef2D collider;
        collider.shape = EdgeShape2D{points};
        auto edge = world.createCollider(body, collider);
        ASSERT_TRUE(world.isValid(edge));
        // Flips the ray's origin and direction together: from (1, 3) downward, then from (1, -3)
        // upward. The normal has to point back to the side the ray came from.
        for (float side : {1.0f, -1.0f}) {
            RayHit2D hit;
            ASSERT_TRUE(world.rayCast({1.0f, 3.0f * side}, {0.0f, -side}, 10.0f, hit));
            EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
            EXPECT_NEAR(hit.normal.y, side, 1e-4f);
            std::vector<RayHit2D> hits;
            EXPECT_EQ(world.rayCastAll({1.0f, 3.0f * side}, {0.0f, -side}, 10.0f, hits), 1);
        }
        std::vector<ColliderId2D> found;
        // The point lies exactly on the line, yet an edge has no inside to contain it. A circle
        // that crosses the line does find it.
        EXPECT_EQ(world.overlapPoint({1.0f, 0.0f}, found), 0);
        EXPECT_EQ(world.overlapCircle({1.0f, 0.1f}, 0.2f, found), 1);
        // Both edges share one body and one place; if the first stayed, the counts of 1 would fail
        // for the second.
        world.destroyCollider(edge);
    }
}
