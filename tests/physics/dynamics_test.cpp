// Forces, explosions, body kinds switching at run time, gravity, drag and sleep.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_util.h"

namespace eng {
namespace {

using test::kStep;

// With the default mass of 1 kg an impulse of 10 gives 10 m/s, so the explosion tests can compare
// speeds with impulses directly.
BodyId addBall(PhysicsWorld& world, glm::vec3 position, float mass = 1.0f) {
    return test::addDynamic(world, ShapeDesc::sphere(0.5f), position, mass);
}

TEST(PhysicsDynamics, ForceModesTable) {
    struct Case {
        std::string name;
        ForceMode mode;
        float mass;
        glm::vec3 push;
        float expectSpeed; // after one step
    };
    // With a step of 0.02 s the four rows give 1, 2, 5 and 10 m/s. The mass of 2 kg separates the
    // modes: it halves the first and third results and must leave the others alone.
    const std::vector<Case> cases = {
        {"force over a step", ForceMode::Force, 2.0f, {100, 0, 0}, 100.0f / 2.0f * kStep},
        {"acceleration ignores mass", ForceMode::Acceleration, 2.0f, {100, 0, 0}, 100.0f * kStep},
        {"impulse", ForceMode::Impulse, 2.0f, {10, 0, 0}, 5.0f},
        {"velocity change ignores mass", ForceMode::VelocityChange, 2.0f, {10, 0, 0}, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world(PhysicsSettings{glm::vec3(0.0f), 10});
        BodyId ball = addBall(world, {0, 0, 0}, c.mass);
        world.addForce(ball, c.push, c.mode);
        world.step(kStep);
        EXPECT_NEAR(world.linearVelocity(ball).x, c.expectSpeed, 1e-3f);
        // A force lasts one step only.
        world.step(kStep);
        // If the push were kept for the second step, the force row would read 2 m/s here instead
        // of 1.
        EXPECT_NEAR(world.linearVelocity(ball).x, c.expectSpeed, 1e-3f);
    }
}

TEST(PhysicsDynamics, ForceAtAPointAndTorqueSpin) {
    PhysicsWorld world(PhysicsSettings{glm::vec3(0.0f), 10});
    BodyId ball = addBall(world, {0, 0, 0});
    // The impulse acts 1 m from the centre. It moves the ball as if it hit the centre, 1 m/s for 1
    // kg, and the cross product of (1, 0, 0) and (0, 0, 1) adds a torque along -Y.
    world.addForceAtPosition(ball, {0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    world.step(kStep);
    EXPECT_NEAR(world.linearVelocity(ball).z, 1.0f, 1e-3f);
    EXPECT_LT(world.angularVelocity(ball).y, -0.1f); // pushed +Z at +X: spins about -Y

    BodyId other = addBall(world, {5, 0, 0});
    // A velocity change skips the moment of inertia, so a torque of 2 becomes 2 rad/s whatever the
    // shape.
    world.addTorque(other, {0, 2, 0}, ForceMode::VelocityChange);
    world.step(kStep);
    EXPECT_NEAR(world.angularVelocity(other).y, 2.0f, 0.01f);
    EXPECT_NEAR(glm::length(world.linearVelocity(other)), 0.0f, 1e-4f);
}

TEST(PhysicsDynamics, ExplosionPushesAwayWithFalloff) {
    PhysicsWorld world(PhysicsSettings{glm::vec3(0.0f), 10});
    // Balls (radius 0.5) whose near surfaces are 1, 3, 5 and 8 m from the blast on +X, and one
    // on -Z at 1 m.
    BodyId near = addBall(world, {1.5f, 0, 0});
    // The balls stand in rows 20 m apart on Z, each with its own blast centre, so they cannot
    // touch each other and each distance is measured along X alone.
    BodyId middle = addBall(world, {3.5f, 0, 20});
    BodyId far = addBall(world, {5.5f, 0, 40});
    BodyId outside = addBall(world, {8.5f, 0, 60});
    BodyId behind = addBall(world, {0, 0, -1.5f});
    const glm::vec3 blast(0, 0, 0);
    const std::vector<std::pair<BodyId, glm::vec3>> blasts = {{near, blast},
                                                              {middle, blast + glm::vec3(0, 0, 20)},
                                                              {far, blast + glm::vec3(0, 0, 40)},
                                                              {outside, blast + glm::vec3(0, 0, 60)},
                                                              {behind, blast}};
    // Each call pushes the one body it names, with a strength of 10 that falls to zero at a radius
    // of 6 m.
    for (auto [body, centre] : blasts)
        world.addExplosionForce(body, 10.0f, centre, 6.0f, 0.0f, ForceMode::Impulse);
    world.step(kStep);

    const glm::vec3 vNear = world.linearVelocity(near);
    const glm::vec3 vMiddle = world.linearVelocity(middle);
    const glm::vec3 vFar = world.linearVelocity(far);
    // The distance runs to the surface of the ball, not to its centre: 1.5 - 0.5 = 1 m leaves 8.33
    // m/s, while measuring to the centre would give 7.5.
    EXPECT_NEAR(vNear.x, 10.0f * (1.0f - 1.0f / 6.0f), 1e-3f);
    EXPECT_NEAR(vMiddle.x, 10.0f * (1.0f - 3.0f / 6.0f), 1e-3f);
    EXPECT_NEAR(vFar.x, 10.0f * (1.0f - 5.0f / 6.0f), 1e-3f);
    // At 8 m the falloff formula alone would give 1 - 8/6, a negative factor that pulls the ball
    // in at 3.3 m/s. Bodies beyond the radius must be left alone.
    EXPECT_NEAR(glm::length(world.linearVelocity(outside)), 0.0f, 1e-5f);
    EXPECT_NEAR(world.linearVelocity(behind).z, -10.0f * (1.0f - 1.0f / 6.0f), 1e-3f);
    EXPECT_NEAR(vNear.y, 0.0f, 1e-4f);
}

TEST(PhysicsDynamics, ExplosionUpwardsModifierLifts) {
    PhysicsWorld world(PhysicsSettings{glm::vec3(0.0f), 10});
    BodyId level = addBall(world, {2.5f, 0, 0});
    BodyId lifted = addBall(world, {2.5f, 0, 20});
    world.addExplosionForce(level, 10.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    // The modifier lowers the point that sets the direction, not the one that sets the strength.
    // Both balls have their surface 2 m away, so both get 8 m/s; the lifted one splits it into
    // about 5.66 along X and 5.66 along Y.
    world.addExplosionForce(lifted, 10.0f, {0, 0, 20}, 10.0f, 2.5f, ForceMode::Impulse);
    world.step(kStep);
    const glm::vec3 a = world.linearVelocity(level);
    const glm::vec3 b = world.linearVelocity(lifted);
    EXPECT_NEAR(a.y, 0.0f, 1e-4f);
    // Same strength (same distance), direction from 2.5 m below: 45 degrees up.
    EXPECT_NEAR(glm::length(a), glm::length(b), 1e-3f);
    EXPECT_NEAR(b.x, b.y, 1e-3f);
    EXPECT_GT(b.y, 0.0f);
    // Radius zero: full force at any distance.
    BodyId distant = addBall(world, {100, 0, 0});
    // A zero radius cannot go through the falloff, which divides by the radius, so it means no
    // falloff at all.
    world.addExplosionForce(distant, 4.0f, {0, 0, 0}, 0.0f, 0.0f, ForceMode::VelocityChange);
    world.step(kStep);
    EXPECT_NEAR(world.linearVelocity(distant).x, 4.0f, 1e-3f);
}

TEST(PhysicsDynamics, KinematicFlagSwitchesAtRunTime) {
    PhysicsWorld world;
    test::addGround(world);
    BodyId box = test::addDynamic(world, ShapeDesc::box({0.5f, 0.5f, 0.5f}), {0, 3, 0});

    world.setKinematic(box, true);
    EXPECT_TRUE(world.isKinematic(box));
    EXPECT_EQ(world.bodyType(box), BodyType::Kinematic);
    // In these 0.6 s a dynamic box would have dropped about 1.8 m.
    test::run(world, 30);
    EXPECT_NEAR(world.getTransform(box).position.y, 3.0f, 1e-5f) << "kinematic bodies ignore gravity";
    world.addForce(box, {0, 1000, 0});
    test::run(world, 5);
    EXPECT_NEAR(world.getTransform(box).position.y, 3.0f, 1e-5f) << "and forces";

    // Moved by hand between steps, it pushes a ball in its way.
    BodyId ball = addBall(world, {2, 3, 0});
    // Without gravity the ball stays at the height of the box and so remains in its path.
    world.setUseGravity(ball, false);
    // The front of the box starts at 0.6 and ends at 2.5, while the near side of the ball is at
    // 1.5. They meet about halfway, and from there on the box has to carry the ball along.
    for (int i = 1; i <= 20; ++i) {
        world.setPosition(box, {0.1f * float(i), 3, 0});
        world.step(kStep);
    }
    EXPECT_GT(world.getTransform(ball).position.x, 2.4f);
    // Nobody set this velocity. The world derives it from the movement per step: 0.1 m in 0.02 s
    // is 5 m/s.
    EXPECT_NEAR(world.linearVelocity(box).x, 0.1f / kStep, 0.01f);

    world.setKinematic(box, false);
    EXPECT_FALSE(world.isKinematic(box));
    // The fall of 2.5 m takes about 0.7 s, which leaves the rest of the 1.2 s for settling.
    test::run(world, 60);
    EXPECT_NEAR(world.getTransform(box).position.y, 0.5f, 0.03f) << "dynamic again, it falls";

    // Static bodies and characters do not switch.
    BodyId ground = test::addGround(world);
    world.setKinematic(ground, true);
    EXPECT_EQ(world.bodyType(ground), BodyType::Static);
}

TEST(PhysicsDynamics, GravityDragAndSleep) {
    PhysicsWorld world;
    BodyId floating = addBall(world, {0, 10, 0});
    world.setUseGravity(floating, false);
    BodyId falling = addBall(world, {5, 10, 0});
    BodyId dragged = addBall(world, {10, 10, 0});
    world.setDrag(dragged, 2.0f, 0.0f);
    test::run(world, 50); // one second
    EXPECT_NEAR(world.getTransform(floating).position.y, 10.0f, 1e-5f);
    EXPECT_NEAR(world.linearVelocity(falling).y, -9.81f, 0.01f);
    // With a drag of 2 the speed after one second is about 9.81 / 2 * (1 - e^-2) = 4.2 m/s, well
    // under the bound of 5.9 that an undamped ball would exceed.
    EXPECT_GT(world.linearVelocity(dragged).y, -0.6f * 9.81f);

    // Without gravity the falling ball keeps its speed; the floating one takes a set velocity.
    world.setGravity({0, 0, 0});
    world.setLinearVelocity(floating, {1, 0, 0});
    test::run(world, 50);
    // This world has no ground, so the ball has nothing to hit during the second run and its speed
    // can change through gravity or drag alone.
    EXPECT_NEAR(world.linearVelocity(falling).y, -9.81f, 0.01f);
    EXPECT_NEAR(world.getTransform(floating).position.x, 1.0f, 1e-3f);

    // Resting bodies fall asleep; wake and forces bring them back.
    PhysicsWorld resting;
    test::addGround(resting);
    // The box starts exactly on the surface, so it has no fall to recover from before it can go to
    // sleep.
    BodyId box = test::addDynamic(resting, ShapeDesc::box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
    test::run(resting, 200);
    EXPECT_TRUE(resting.isSleeping(box));
    resting.wake(box);
    EXPECT_FALSE(resting.isSleeping(box));
    resting.sleep(box);
    EXPECT_TRUE(resting.isSleeping(box));
    // No step runs before the check, so addForce itself must wake the body rather than leave that
    // to the next step.
    resting.addForce(box, {0, 0, 5}, ForceMode::Impulse);
    EXPECT_FALSE(resting.isSleeping(box));
}

TEST(PhysicsDynamics, RemovingTheFloorWakesWhatRestsOnIt) {
    PhysicsWorld world;
    BodyId floor = test::addGround(world);
    BodyId box = test::addDynamic(world, ShapeDesc::box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
    test::run(world, 200);
    // If the box were still awake it would fall anyway, and the check at the end would prove
    // nothing about waking.
    ASSERT_TRUE(world.isSleeping(box));
    world.destroyBody(floor);
    // In 0.4 s the box falls about 0.8 m, from 0.5 to roughly -0.3. Had it stayed asleep it would
    // still hang at 0.5.
    test::run(world, 20);
    EXPECT_LT(world.getTransform(box).position.y, 0.0f);
}

TEST(PhysicsDynamics, AxisLocksAndOffsetShapes) {
    PhysicsWorld world;
    test::addGround(world);
    // A body whose only shape sits 1 m above its origin: the origin follows the shape.
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.position = {0, 3, 0};
    BodyId body = world.createBody(desc);
    world.addShape(body, ShapeDesc::box({0.5f, 0.5f, 0.5f}, {0, 1, 0}));
    test::run(world, 100);
    // The centre of the shape rests at 0.5 and the origin lies 1 m below it. A transform that
    // reported the centre of mass instead would read 0.5 here.
    EXPECT_NEAR(world.getTransform(body).position.y, -0.5f, 0.03f);

    // Locked position on X: a sideways push does nothing along X.
    BodyId ball = addBall(world, {5, 0.5f, 0});
    // The first set of flags locks position and the second rotation. With rotation fully locked
    // the ball slides along the ground instead of rolling.
    world.setAxisLocks(ball, glm::bvec3(true, false, false), glm::bvec3(true, true, true));
    world.addForce(ball, {5, 0, 5}, ForceMode::VelocityChange);
    test::run(world, 10);
    EXPECT_NEAR(world.getTransform(ball).position.x, 5.0f, 1e-4f);
    EXPECT_GT(world.getTransform(ball).position.z, 0.5f);
    EXPECT_NEAR(glm::length(world.angularVelocity(ball)), 0.0f, 1e-4f);
}

TEST(PhysicsDynamics, SimulationRepeatsExactly) {
    auto run = [] {
        PhysicsWorld world;
        test::addGround(world);
        std::vector<BodyId> bodies;
        // Spheres, boxes and capsules take turns in four columns 0.3 m apart, so the bodies fall
        // onto each other and small differences between two runs would grow.
        for (int i = 0; i < 12; ++i) {
            ShapeDesc shape = i % 3 == 0   ? ShapeDesc::sphere(0.3f)
                              : i % 3 == 1 ? ShapeDesc::box({0.3f, 0.2f, 0.4f})
                                           : ShapeDesc::capsule(0.2f, 0.9f);
            bodies.push_back(test::addDynamic(
                world, shape, {float(i % 4) * 0.3f, 1.0f + 0.7f * float(i), 0.1f * float(i)}));
        }
        world.addExplosionForce(bodies[0], 50.0f, {0, 0, 0}, 10.0f, 1.0f, ForceMode::Impulse);
        test::run(world, 200);
        std::vector<float> state;
        for (BodyId b : bodies) {
            BodyPose pose = world.getTransform(b);
            state.insert(state.end(), {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w,
                                       pose.rotation.x, pose.rotation.y, pose.rotation.z});
        }
        return state;
    };
    // The floats are compared without a tolerance, so one differing bit in a value can fail the
    // test. A NaN would fail it too, as it never equals itself.
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace eng
