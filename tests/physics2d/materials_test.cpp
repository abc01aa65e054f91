// Shared materials: swapping a collider's material and editing a material many colliders use.

#include <gtest/gtest.h>

#include "tests/physics2d/world_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

constexpr float kDropHeight = 3.0f; // of the ball's bottom above the ground

// Gets from a body to its collider through a point query, since addBall hands back just the body.
// The point must lie inside the wanted collider; others found there are passed over by comparing
// their body.
ColliderId2D onlyCollider(PhysicsWorld2D& world, BodyId2D body, glm::vec2 at) {
    std::vector<ColliderId2D> found;
    world.overlapPoint(at, found);
    for (ColliderId2D c : found)
        if (world.colliderBody(c) == body) return c;
    // Nothing of this body is at the point. Callers can detect the default id with isValid.
    return {};
}

} // namespace

TEST(Materials, SwappingTheMaterialChangesTheBounce) {
    struct Case {
        const char* name;
        float startBounciness;
        float swapTo; // < 0: no swap
        int swapAfterSteps;
        bool bounces;
    };
    // The mid-air cases need the ball to be still falling after 20 steps; if it had landed
    // already, the swap would come too late for the first bounce.
    const Case cases[] = {
        {"dead ball stays down", 0.0f, -1.0f, 0, false},
        {"swapped to bouncy before the drop", 0.0f, 0.9f, 0, true},
        {"swapped to bouncy in mid-air", 0.0f, 0.9f, 20, true},
        {"swapped to dead in mid-air", 0.9f, 0.0f, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no body or material carries over.
        PhysicsWorld2D world;
        // The ground has no bounce of its own, so a bouncing case also shows that a dead surface
        // does not cancel the ball's bounciness.
        auto ground = world.createMaterial({0.4f, 0.0f});
        addGround(world, 0.0f, ground);
        auto start = world.createMaterial({0.4f, c.startBounciness});
        auto ball = addBall(world, {0.0f, kDropHeight + 0.25f}, 0.25f, start);
        // Looked up before any step, while the ball's centre is surely inside its own circle.
        auto collider = onlyCollider(world, ball, world.bodyPosition(ball));
        ASSERT_TRUE(world.isValid(collider));

        stepFor(world, c.swapAfterSteps);
        // Zero is a real target, the dead material, so just negative values mean "keep the old
        // one".
        if (c.swapTo >= 0.0f) {
            auto swapped = world.createMaterial({0.4f, c.swapTo});
            world.setColliderMaterial(collider, swapped);
            EXPECT_EQ(world.colliderMaterial(collider), swapped);
        }
        // Taking off the radius turns the centre's height into the bottom's, the same measure as
        // kDropHeight.
        float rebound = reboundHeight(world, ball) - 0.25f;

        // At 0.9 the ideal rebound is 0.81 of 3 m, about 2.4 m, so half the drop height leaves
        // room for losses.
        if (c.bounces)
            EXPECT_GT(rebound, 0.5f * kDropHeight);
        else
            EXPECT_LT(rebound, 0.05f);
    }
}

TEST(Materials, EditingASharedMaterialUpdatesEveryUser) {
    PhysicsWorld2D world;
    addGround(world, 0.0f, world.createMaterial({0.4f, 0.0f}));
    auto shared = world.createMaterial({0.4f, 0.0f});
    // Has the same values as the shared material but is a separate one. The third ball would
    // bounce too if edits were matched by value instead of by id.
    auto other = world.createMaterial({0.4f, 0.0f});
    BodyId2D balls[] = {
        addBall(world, {-4.0f, kDropHeight + 0.25f}, 0.25f, shared),
        addBall(world, {0.0f, kDropHeight + 0.25f}, 0.25f, shared),
        addBall(world, {4.0f, kDropHeight + 0.25f}, 0.25f, other),
    };

    world.setMaterial(shared, {0.4f, 0.9f});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(world.material(shared), (Material2D{0.4f, 0.9f}));

    // A ball never seen rising keeps -1e9, which fails the two bounce checks and satisfies the
    // check for the dead ball.
    float highest[3] = {-1e9f, -1e9f, -1e9f};
    bool falling[3] = {true, true, true};
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        for (int b = 0; b < 3; ++b) {
            // Tested before the height is recorded, so the fall from 3 m never counts as a
            // rebound. The flag is not set back, so the peak may come in any later step.
            if (world.bodyLinearVelocity(balls[b]).y > 0.0f) falling[b] = false;
            if (!falling[b]) highest[b] = std::max(highest[b], world.bodyPosition(balls[b]).y - 0.25f);
        }
    }
    EXPECT_GT(highest[0], 0.5f * kDropHeight) << "first user bounces";
    EXPECT_GT(highest[1], 0.5f * kDropHeight) << "second user bounces";
    EXPECT_LT(highest[2], 0.05f) << "a collider with another material does not";
}

TEST(Materials, FrictionChangeActsOnContactsAlreadyTouching) {
    // A box slides on high-friction ground; once it is sliding the ground turns to ice. The
    // contact already exists, so the change only shows if existing contacts are refreshed.
    enum class Change { EditShared, SwapCollider };
    // EditShared changes box and ground together, as both use the same material. SwapCollider
    // makes the ground frictionless while the box keeps 1.0, so one side at zero must be enough to
    // remove the friction; an average of the two would still slow the box.
    for (Change change : {Change::EditShared, Change::SwapCollider}) {
        SCOPED_TRACE(change == Change::EditShared ? "edit shared" : "swap collider");
        PhysicsWorld2D world;
        auto rough = world.createMaterial({1.0f, 0.0f});
        auto ground = addGround(world, 0.0f, rough);
        BodyDef2D def;
        // Half the box's height, so it starts resting on the ground and slides from the beginning.
        def.position = {0.0f, 0.5f};
        def.linearVelocity = {8.0f, 0.0f};
        auto box = world.createBody(def);
        world.createCollider(box, {BoxShape2D{{1.0f, 1.0f}}, rough});
        stepFor(world, 3);
        float speedAtChange = world.bodyLinearVelocity(box).x;
        // Without this the last check could pass on a box that friction had never touched.
        ASSERT_LT(speedAtChange, 8.0f) << "friction has started to act";

        if (change == Change::EditShared)
            world.setMaterial(rough, {0.0f, 0.0f});
        else
            world.setColliderMaterial(ground, world.createMaterial({0.0f, 0.0f}));
        stepFor(world, 25);

        EXPECT_NEAR(world.bodyLinearVelocity(box).x, speedAtChange, 0.05f);
    }
}

TEST(Materials, DestroyedMaterialLeavesItsUsersOnTheDefault) {
    PhysicsWorld2D world;
    addGround(world, 0.0f, world.createMaterial({0.4f, 0.0f}));
    auto bouncy = world.createMaterial({0.4f, 0.9f});
    auto ball = addBall(world, {0.0f, kDropHeight + 0.25f}, 0.25f, bouncy);
    // Fetched while the material still exists, to see what destroying it does to a collider
    // already using it.
    auto collider = onlyCollider(world, ball, world.bodyPosition(ball));

    world.destroyMaterial(bouncy);

    EXPECT_FALSE(world.isValid(bouncy));
    EXPECT_TRUE(world.colliderMaterial(collider).isNull());
    // Asking for a destroyed material is allowed and returns the default values; the id does not
    // have to be checked first.
    EXPECT_EQ(world.material(bouncy), Material2D{});
    EXPECT_LT(reboundHeight(world, ball) - 0.25f, 0.05f);
}
