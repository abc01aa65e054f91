// Bodies: gravity, impulses and forces, body types, run-time changes and ids.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/physics2d/world_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

PhysicsWorld2D::Settings gravityTen() {
    PhysicsWorld2D::Settings settings;
    settings.gravity = {0.0f, -10.0f};
    return settings;
}

PhysicsWorld2D::Settings noGravity() {
    PhysicsWorld2D::Settings settings;
    settings.gravity = {0.0f, 0.0f};
    return settings;
}

} // namespace

// Compares a free fall with the exact sum for this integration order, not with g t^2 / 2. With
// 0.02 s steps and scale 1, 50 steps end at 100 - 10 * 0.0004 * 1275 = 94.9, where the textbook
// formula gives 95. The tolerance of 1e-3 tells the two apart. A scale of -1 must rise by the same
// amount.
TEST(Bodies, FallsUnderItsGravityScale) {
    // Box2D integrates velocity then position each step: after n steps
    // v = g s n h and y = y0 + g s h^2 n (n + 1) / 2.
    const int steps = 50;
    for (float scale : {0.0f, 1.0f, 2.0f, -1.0f}) {
        SCOPED_TRACE(scale);
        PhysicsWorld2D world(gravityTen());
        BodyDef2D def;
        def.position = {3.0f, 100.0f};
        def.gravityScale = scale;
        auto body = world.createBody(def);
        world.createCollider(body, {CircleShape2D{0.5f}});

        stepFor(world, steps);

        float expectedV = -10.0f * scale * steps * kStep;
        float expectedY = 100.0f - 10.0f * scale * kStep * kStep * steps * (steps + 1) / 2.0f;
        EXPECT_NEAR(world.bodyLinearVelocity(body).y, expectedV, 1e-3f);
        EXPECT_NEAR(world.bodyPosition(body).y, expectedY, 1e-3f);
        EXPECT_FLOAT_EQ(world.bodyPosition(body).x, 3.0f);
    }
}

// Each case gets a fresh world without gravity, so the impulse is the only cause of motion.
// Velocity changes by impulse / mass: (3, 4) on 2 kg gives (1.5, 2). Spin changes by the cross
// product of offset and impulse over inertia: (0 * 0 - 0.5 * 1) / (1/6) = -3.
TEST(Bodies, ImpulsesChangeVelocityByImpulseOverMass) {
    struct Case {
        const char* name;
        float setMass; // 0: from density (a 1 x 1 box of density 1 weighs 1 kg)
        bool addSecondCollider;
        bool fixedRotation;
        glm::vec2 impulse;
        glm::vec2 at; // offset from the centre, or none
        glm::vec2 expectedV;
        float expectedW;
    };
    // A 1 kg unit box has I = 1/6; a push of (1, 0) half a metre above the centre spins it at -3 rad/s.
    const Case cases[] = {
        {"at the centre", 0.0f, false, false, {3.0f, 4.0f}, {0.0f, 0.0f}, {3.0f, 4.0f}, 0.0f},
        {"set mass", 2.0f, false, false, {3.0f, 4.0f}, {0.0f, 0.0f}, {1.5f, 2.0f}, 0.0f},
        {"set mass survives a new collider",
         2.0f,
         true,
         false,
         {3.0f, 4.0f},
         {0.0f, 0.0f},
         {1.5f, 2.0f},
         0.0f},
        {"off centre", 0.0f, false, false, {1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}, -3.0f},
        {"off centre, fixed rotation", 0.0f, false, true, {1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world(noGravity());
        BodyDef2D def;
        def.position = {1.0f, 2.0f};
        def.fixedRotation = c.fixedRotation;
        auto body = world.createBody(def);
        world.createCollider(body, {BoxShape2D{{1.0f, 1.0f}}});
        // The mass is set before the second collider is added, because the case tests that a new
        // collider's density does not replace a mass set by hand.
        if (c.setMass > 0.0f) world.setBodyMass(body, c.setMass);
        if (c.addSecondCollider) world.createCollider(body, {CircleShape2D{0.3f}});
        if (c.setMass > 0.0f) {
            EXPECT_FLOAT_EQ(world.bodyMass(body), c.setMass);
        }

        // The offset is measured from the centre of mass, read back from the world once the
        // colliders are on.
        world.applyImpulseAt(body, c.impulse, world.bodyWorldCenter(body) + c.at);

        EXPECT_NEAR(world.bodyLinearVelocity(body).x, c.expectedV.x, 1e-4f);
        EXPECT_NEAR(world.bodyLinearVelocity(body).y, c.expectedV.y, 1e-4f);
        EXPECT_NEAR(world.bodyAngularVelocity(body), c.expectedW, 1e-4f);
        // The velocity above is read without a step, as an impulse acts at once; the step then
        // shows that the position follows it.
        world.step(kStep);
        EXPECT_NEAR(world.bodyPosition(body).x, 1.0f + c.expectedV.x * kStep, 1e-4f);
    }
}

TEST(Bodies, ForceActsForOneStep) {
    PhysicsWorld2D world(noGravity());
    auto body = addBox(world, {0.0f, 0.0f}, {1.0f, 1.0f});
    world.applyForce(body, {10.0f, 0.0f});
    world.step(kStep);
    // The force acts for one step on a 1 kg box, so v = F h / m = 10 h. A force that lingered
    // would double this after the second step.
    EXPECT_NEAR(world.bodyLinearVelocity(body).x, 10.0f * kStep, 1e-5f);
    world.step(kStep);
    EXPECT_NEAR(world.bodyLinearVelocity(body).x, 10.0f * kStep, 1e-5f) << "forces are cleared after a step";
}

// A kinematic body moves by its own velocity alone: 1 m/s for 50 steps of 0.02 s is 1 m. The push
// of 100 must leave no trace in its height or vertical speed.
TEST(Bodies, KinematicIgnoresGravityAndPushesAndCarriesItsLoad) {
    PhysicsWorld2D world(gravityTen());
    BodyDef2D def;
    def.type = BodyType2D::Kinematic;
    def.position = {0.0f, 0.0f};
    def.linearVelocity = {1.0f, 0.0f};
    auto platform = world.createBody(def);
    world.createCollider(platform, {BoxShape2D{{4.0f, 0.5f}}});
    // The platform's top is at 0.25 and the load's half height is 0.5, so the load starts in
    // contact at 0.75. It starts at rest and lags while friction brings it up to speed, hence the
    // loose bound on its x below.
    auto load = addBox(world, {0.0f, 0.75f}, {1.0f, 1.0f});

    world.applyImpulse(platform, {0.0f, 100.0f});
    stepFor(world, 50);

    EXPECT_FLOAT_EQ(world.bodyPosition(platform).y, 0.0f);
    EXPECT_NEAR(world.bodyPosition(platform).x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(world.bodyLinearVelocity(platform).y, 0.0f);
    EXPECT_NEAR(world.bodyPosition(load).y, 0.75f, 0.02f) << "the load rests on the platform";
    EXPECT_GT(world.bodyPosition(load).x, 0.5f) << "friction carries the load along";
}

TEST(Bodies, DisabledBodyStandsStillAndIsNotFound) {
    PhysicsWorld2D world(gravityTen());
    auto body = addBall(world, {0.0f, 10.0f}, 0.5f);
    world.setBodyEnabled(body, false);
    stepFor(world, 25);
    EXPECT_FLOAT_EQ(world.bodyPosition(body).y, 10.0f);
    RayHit2D hit;
    // A disabled body must be out of queries as well as out of the simulation.
    EXPECT_FALSE(world.rayCast({-5.0f, 10.0f}, {1.0f, 0.0f}, 10.0f, hit));

    world.setBodyEnabled(body, true);
    stepFor(world, 25);
    // 25 steps of fall cover 10 * 0.0004 * 325 = 1.3 m, so the ball should be near 8.7.
    EXPECT_LT(world.bodyPosition(body).y, 9.0f);
    EXPECT_TRUE(world.rayCast({-5.0f, world.bodyPosition(body).y}, {1.0f, 0.0f}, 10.0f, hit));
}

// A sleeping body is not simulated, so a change that fails to wake it would leave it hanging in
// the air. The three cases change the ball itself, the ground under it, and its gravity.
TEST(Bodies, RunTimeChangesWakeSleepingBodies) {
    struct Case {
        const char* name;
        void (*change)(PhysicsWorld2D&, BodyId2D ball, BodyId2D ground);
        float gravityScale;
        float startHeight;
    };
    const Case cases[] = {
        {"teleported up",
         [](PhysicsWorld2D& w, BodyId2D ball, BodyId2D) {
             w.setBodyPosition(ball, {0.0f, 5.0f});
         },
         1.0f, 0.5f},
        {"ground moved away",
         [](PhysicsWorld2D& w, BodyId2D, BodyId2D ground) {
             w.setBodyPosition(ground, {50.0f, -0.5f});
         },
         1.0f, 0.5f},
        {"gravity turned on in mid-air",
         [](PhysicsWorld2D& w, BodyId2D ball, BodyId2D) { w.setBodyGravityScale(ball, 1.0f); }, 0.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world(gravityTen());
        auto ground = addBox(world, {0.0f, -0.5f}, {4.0f, 1.0f}, BodyType2D::Static);
        BodyDef2D def;
        // At height 0.5 the ball of radius 0.5 rests on the ground's top at y = 0. The mid-air
        // case starts at 3 with no gravity, so it falls asleep without touching anything.
        def.position = {0.0f, c.startHeight};
        def.gravityScale = c.gravityScale;
        auto ball = world.createBody(def);
        world.createCollider(ball, {CircleShape2D{0.5f}});
        // Box2D lets a body sleep only after it has been still for a while, so the run has to be
        // long enough for that.
        stepFor(world, 100);
        ASSERT_FALSE(world.bodyAwake(ball)) << "the ball has come to rest and sleeps";

        c.change(world, ball, ground);
        // Read after the change, because one case teleports the ball. The fall in 25 steps is
        // about 1.3 m, which clears the 1 m bound.
        float start = world.bodyPosition(ball).y;
        stepFor(world, 25);

        EXPECT_LT(world.bodyPosition(ball).y, start - 1.0f) << "the ball falls";
    }
}

TEST(Bodies, StaleIdsReadAsInvalidAndDoNothing) {
    PhysicsWorld2D world;
    auto first = addBall(world, {1.0f, 1.0f});
    auto other = addBall(world, {5.0f, 1.0f});
    HingeJointDef2D hinge;
    hinge.body = first;
    hinge.connectedBody = other;
    auto joint = world.createHingeJoint(hinge);
    ASSERT_TRUE(world.isValid(joint));

    world.destroyBody(first);
    // Takes over the slot just freed. The index is the same but the ids must differ, so a
    // comparison by index alone would mistake one ball for the other.
    auto reused = addBall(world, {2.0f, 2.0f}, 0.25f, {}, 7);

    EXPECT_FALSE(world.isValid(first));
    EXPECT_FALSE(world.isValid(joint)) << "joints go with their bodies";
    EXPECT_EQ(reused.index, first.index) << "the slot is reused";
    EXPECT_NE(reused, first);
    // Reading through a stale id gives zeros, not the position (2, 2) of the ball now in that
    // slot.
    EXPECT_EQ(world.bodyPosition(first), glm::vec2(0.0f));
    world.applyImpulse(first, {100.0f, 0.0f});
    world.setBodyPosition(first, {9.0f, 9.0f});
    EXPECT_EQ(world.bodyPosition(reused), glm::vec2(2.0f, 2.0f)) << "a stale id never reaches the new body";
    EXPECT_EQ(world.bodyUserId(reused), 7u);
    // The untouched second ball and the new one. Destroying the first again must not lower this
    // count.
    EXPECT_EQ(world.bodyCount(), 2u);
    world.destroyBody(first); // twice is harmless
    world.destroyJoint(joint);
    EXPECT_EQ(world.bodyCount(), 2u);
}
