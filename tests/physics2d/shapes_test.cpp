// Collider shapes: concave polygons, edges, degenerate input.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/physics2d/world_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

// Gives the shape a static body of its own, placed wherever a default BodyDef2D puts it. The id
// comes back unchecked, so a caller that depends on the collider tests isValid itself.
ColliderId2D addStatic(PhysicsWorld2D& world, Shape2D shape, MaterialId2D material = {}) {
    BodyDef2D def;
    def.type = BodyType2D::Static;
    auto body = world.createBody(def);
    ColliderDef2D collider;
    collider.shape = std::move(shape);
    collider.material = material;
    return world.createCollider(body, collider);
}

// Works on a by-value copy, so the caller's list keeps its order. Reversing flips the winding: the
// counter-clockwise cup becomes a clockwise one with the same outline.
std::vector<glm::vec2> reversed(std::vector<glm::vec2> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

// In all three cases the ball comes to rest on y = 0.5, so its centre ends at 0.5 + 0.25 = 0.75. A
// cup filled to its hull would stop it at 2 + 0.25 = 2.25 instead.
TEST(Shapes, ConcavePolygonKeepsItsHollow) {
    // A cup: floor top at y = 0.5, walls up to y = 2. Box2D alone would fill it to its hull.
    const std::vector<glm::vec2> cup = {{-2.0f, 0.0f}, {2.0f, 0.0f},  {2.0f, 2.0f},  {1.5f, 2.0f},
                                        {1.5f, 0.5f},  {-1.5f, 0.5f}, {-1.5f, 2.0f}, {-2.0f, 2.0f}};
    std::vector<glm::vec2> disc; // convex, more points than one Box2D polygon holds
    // The points are 18 degrees apart, so i = 5 lands at 90 degrees and puts a corner at (0, 2 -
    // 1.5). The ball drops exactly onto that corner, which is why its x is checked as well.
    for (int i = 0; i < 20; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / 20.0f;
        disc.push_back({2.0f * std::cos(a), 2.0f * std::sin(a) - 1.5f}); // top at y = 0.5
    }
    struct Case {
        const char* name;
        std::vector<glm::vec2> points;
    };
    const Case cases[] = {{"cup", cup}, {"cup, clockwise", reversed(cup)}, {"20-point disc", disc}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world;
        ASSERT_TRUE(world.isValid(addStatic(world, PolygonShape2D{c.points}))) << world.lastError();
        auto ball = addBall(world, {0.0f, 4.0f}, 0.25f);
        // 150 steps of 0.02 s give the ball 3 s to fall and settle.
        stepFor(world, 150);
        EXPECT_NEAR(world.bodyPosition(ball).y, 0.75f, 0.02f);
        EXPECT_NEAR(world.bodyPosition(ball).x, 0.0f, 0.05f);
    }
}

TEST(Shapes, DegenerateShapesAreRefused) {
    // NaN makes every ordered comparison false, so a test such as "size <= 0" would not catch it.
    // It therefore gets cases of its own beside the zero sizes.
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Shape2D shape;
    };
    // The bow tie has four distinct points that are not on one line, but its first and third sides
    // cross at (0.5, 0.5) and its signed area cancels to zero.
    const Case cases[] = {
        {"flat box", BoxShape2D{{1.0f, 0.0f}}},
        {"box of NaN", BoxShape2D{{nan, 1.0f}}},
        {"zero circle", CircleShape2D{0.0f}},
        {"circle at NaN", CircleShape2D{0.5f, {nan, 0.0f}}},
        {"two-point polygon", PolygonShape2D{{{0.0f, 0.0f}, {1.0f, 0.0f}}}},
        {"points on a line", PolygonShape2D{{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}}}},
        {"repeated point", PolygonShape2D{{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}}},
        {"bow tie", PolygonShape2D{{{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}}},
        {"edge of one point", EdgeShape2D{{{1.0f, 1.0f}}}},
        {"edge of one repeated point", EdgeShape2D{{{1.0f, 1.0f}, {1.0f, 1.0f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world;
        // The body already carries a good ball, so there is a mass to compare with after the
        // refusal.
        auto body = addBall(world, {0.0f, 0.0f});
        float mass = world.bodyMass(body);
        ColliderDef2D def;
        def.shape = c.shape;
        EXPECT_FALSE(world.isValid(world.createCollider(body, def)));
        EXPECT_FALSE(world.lastError().empty());
        EXPECT_FLOAT_EQ(world.bodyMass(body), mass) << "nothing was added";
    }
}

TEST(Shapes, RefusedShapeChangeKeepsTheOldShape) {
    PhysicsWorld2D world;
    auto collider = addStatic(world, BoxShape2D{{2.0f, 2.0f}});
    // The probe at (0.9, 0.9) below tells the old box from a circle of radius 1: it lies inside
    // the box, which reaches 1 each way, but about 1.27 from the centre.
    EXPECT_FALSE(world.setColliderShape(collider, CircleShape2D{-1.0f}));
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(world.colliderShape(collider), nullptr);
    EXPECT_TRUE(std::holds_alternative<BoxShape2D>(*world.colliderShape(collider)));
    std::vector<ColliderId2D> found;
    EXPECT_EQ(world.overlapPoint({0.9f, 0.9f}, found), 1);

    // The circle's centre is offset from the body by 3, so the origin is no longer covered and the
    // bounds run from 2.5 to 3.5 in x and up to 0.5 in y.
    EXPECT_TRUE(world.setColliderShape(collider, CircleShape2D{0.5f, {3.0f, 0.0f}}));
    EXPECT_EQ(world.overlapPoint({0.0f, 0.0f}, found), 0);
    EXPECT_EQ(world.overlapPoint({3.0f, 0.0f}, found), 1);
    Aabb2D bounds = world.colliderBounds(collider);
    EXPECT_NEAR(bounds.min.x, 2.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 0.5f, 1e-5f);
}

// A negative width counts by its magnitude: -2 gives bounds from -1 to 1. Only the sign is
// forgiven; a zero side is refused in the test above.
TEST(Shapes, MirroredBoxIsTheSameBox) {
    PhysicsWorld2D world;
    auto collider = addStatic(world, BoxShape2D{{-2.0f, 1.0f}});
    ASSERT_TRUE(world.isValid(collider));
    Aabb2D bounds = world.colliderBounds(collider);
    EXPECT_NEAR(bounds.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 1.0f, 1e-5f);
}

TEST(Shapes, EdgesAreSolidFromBothSides) {
    for (size_t segments : {1u, 4u}) {
        SCOPED_TRACE(segments);
        std::vector<glm::vec2> points;
        // One point more than there are segments: 1 gives x = -5 and 5, while 4 gives -5, -2.5, 0,
        // 2.5 and 5.
        for (size_t i = 0; i <= segments; ++i)
            points.push_back({-5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(segments), 0.0f});
        PhysicsWorld2D world;
        ASSERT_TRUE(world.isValid(addStatic(world, EdgeShape2D{points})));
        auto above = addBall(world, {1.0f, 2.0f});
        BodyDef2D def;
        // The two balls are 2 apart in x, so they cannot touch each other and each one tests its
        // own side of the edge.
        def.position = {-1.0f, -2.0f};
        def.linearVelocity = {0.0f, 12.0f}; // thrown up at the edge from below
        auto below = world.createBody(def);
        world.createCollider(below, {CircleShape2D{0.25f}});

        stepFor(world, 100);

        EXPECT_NEAR(world.bodyPosition(above).y, 0.25f, 0.02f);
        EXPECT_LT(world.bodyPosition(below).y, -0.2f);
    }
}

TEST(Shapes, BoxSlidesAcrossEdgeSegmentsAsOneContact) {
    // The joints between segments neither catch the box nor end and begin its contact.
    PhysicsWorld2D world;
    // Both values are zero and both colliders use the material, so any loss of speed has to come
    // from the joints and not from sliding.
    auto ice = world.createMaterial({0.0f, 0.0f});
    std::vector<glm::vec2> ground;
    // 41 points make 40 segments of 0.5, from x = -2 to x = 18. At 6 per second the box covers 12
    // in the 2 s below, so it crosses many joints and stays on the strip.
    for (int i = 0; i <= 40; ++i)
        ground.push_back({-2.0f + 0.5f * static_cast<float>(i), 0.0f});
    addStatic(world, EdgeShape2D{ground}, ice);
    BodyDef2D def;
    // Half the box's height of 0.5, so it starts on the ground and does not drop onto it.
    def.position = {0.0f, 0.25f};
    def.linearVelocity = {6.0f, 0.0f};
    auto box = world.createBody(def);
    world.createCollider(box, {BoxShape2D{{0.5f, 0.5f}}, ice});

    Recorder recorder;
    float slowest = 6.0f;
    for (int i = 0; i < 100; ++i) {
        recorder.step(world);
        // The minimum is taken after every step, so a brief catch at one joint shows even if the
        // speed recovers later.
        slowest = std::min(slowest, world.bodyLinearVelocity(box).x);
    }
    EXPECT_GT(slowest, 5.9f);
    EXPECT_GT(world.bodyPosition(box).x, 11.0f);
    // A contact kept per segment would begin and end again along the way.
    EXPECT_EQ(recorder.count(ContactEventType2D::CollisionBegin), 1);
    EXPECT_EQ(recorder.count(ContactEventType2D::CollisionEnd), 0);
}
