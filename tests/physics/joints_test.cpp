// Hinges with limits, fixed joints, cone joints and breaking.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_test_util.h"

namespace eng {
namespace {

using test::kStep;
using test::radians;

// A 1 x 2 m door whose left edge is hinged to the world about Y.
struct Door {
    BodyId body;
    JointId hinge;
};

Door addDoor(PhysicsWorld& world, bool useLimits, float lower, float upper) {
    // The sizes are half extents: the door is 1 m wide and centred at x = 0.5, so its left edge
    // lies on the line x = 0, where the hinge goes.
    BodyId door = test::addDynamic(world, ShapeDesc::box({0.5f, 1.0f, 0.05f}), {0.5f, 1, 0}, 5.0f);
    JointDesc joint;
    joint.type = JointType::Hinge;
    joint.bodyA = door;
    // The anchor is in the door's own frame; from the centre at (0.5, 1, 0) it lands on (0, 1, 0)
    // in the world. Body B is left unset, which ties the joint to the world.
    joint.anchor = {-0.5f, 0, 0};
    joint.axis = {0, 1, 0};
    joint.useLimits = useLimits;
    joint.lowerLimit = lower;
    joint.upperLimit = upper;
    return {door, world.createJoint(joint)};
}

// Where the door's free edge is, as an angle about the hinge from its rest pose (+X).
float doorAngle(const PhysicsWorld& world, const Door& door) {
    const glm::vec3 offset = world.getTransform(door.body).position - glm::vec3(0, 1, 0);
    // A positive turn about Y carries +X towards -Z, hence the minus sign. At 45 degrees the
    // offset is about (0.35, 0, -0.35), and atan2(0.35, 0.35) gives 45 again.
    return std::atan2(-offset.z, offset.x);
}

TEST(PhysicsJoints, HingeLimitsTable) {
    struct Case {
        std::string name;
        bool useLimits;
        float lower, upper;
        float spin; // rad/s about +Y
        float expectAngle;
    };
    // In half a second, 3 rad/s would turn the door 86 degrees and 4 rad/s 115, so the first three
    // cases run into their limits. The last turns 0.5 rad, about 29 degrees, and must not be held
    // back.
    const std::vector<Case> cases = {
        {"stops at the upper limit", true, radians(-45), radians(45), 3.0f, radians(45)},
        {"stops at the lower limit", true, radians(-45), radians(45), -3.0f, radians(-45)},
        {"one-sided range", true, 0.0f, radians(90), 4.0f, radians(90)},
        {"within the range it swings freely", true, radians(-90), radians(90), 1.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world(PhysicsSettings{glm::vec3(0.0f), 10});
        Door door = addDoor(world, c.useLimits, c.lower, c.upper);
        ASSERT_TRUE(world.isValid(door.hinge));
        world.setAngularVelocity(door.body, {0, c.spin, 0});
        // The centre's velocity must match the spin about the hinge for a clean start.
        world.setLinearVelocity(door.body, {0, 0, -c.spin * 0.5f});
        test::run(world, 25); // half a second
        EXPECT_NEAR(doorAngle(world, door), c.expectAngle, radians(4));
        // Magnitudes are compared, so the test does not depend on which direction the joint counts
        // as positive.
        EXPECT_NEAR(std::fabs(world.hingeAngle(door.hinge)), std::fabs(c.expectAngle), radians(4));
        // The hinge edge stays put.
        const BodyPose pose = world.getTransform(door.body);
        const glm::vec3 edge = pose.position + pose.rotation * glm::vec3(-0.5f, 0, 0);
        EXPECT_NEAR(glm::length(edge - glm::vec3(0, 1, 0)), 0.0f, 0.02f);
    }
}

TEST(PhysicsJoints, UnlimitedHingeTurnsAllTheWay) {
    PhysicsWorld world(PhysicsSettings{glm::vec3(0.0f), 10});
    // The limits of 0 and 0 would lock the door in place if they were applied, so this also shows
    // that the flag switches them off.
    Door door = addDoor(world, false, 0, 0);
    world.setAngularVelocity(door.body, {0, 3.0f, 0});
    world.setLinearVelocity(door.body, {0, 0, -1.5f});
    test::run(world, 40); // 0.8 s at 3 rad/s is about 137 degrees
    EXPECT_GT(std::fabs(doorAngle(world, door)), radians(120));
}

TEST(PhysicsJoints, FixedJointHoldsTwoBodiesTogether) {
    PhysicsWorld world;
    test::addGround(world);
    BodyId a = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {0, 2, 0});
    BodyId b = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {0.6f, 2.3f, 0});
    JointDesc desc;
    desc.type = JointType::Fixed;
    desc.bodyA = a;
    desc.bodyB = b;
    // This is halfway between the two centres, which are (0.6, 0.3, 0) apart.
    desc.anchor = {0.3f, 0.15f, 0};
    ASSERT_TRUE(world.isValid(world.createJoint(desc)));
    // The push acts 0.2 m above the centre of A, so the pair tumbles as well as flies before it
    // hits the ground. The joint has to hold through both.
    world.addForceAtPosition(a, {3, 0, 1}, {0, 2.2f, 0}, ForceMode::Impulse);
    test::run(world, 150);
    const BodyPose pa = world.getTransform(a);
    const BodyPose pb = world.getTransform(b);
    // B keeps its place in A's frame.
    const glm::vec3 local = glm::inverse(pa.rotation) * (pb.position - pa.position);
    EXPECT_NEAR(glm::length(local - glm::vec3(0.6f, 0.3f, 0)), 0.0f, 0.03f);
}

TEST(PhysicsJoints, BreakForceTable) {
    struct Case {
        std::string name;
        float breakForce;
        bool expectBroken;
    };
    // A 10 kg box hangs from the world: its weight is about 98 N.
    const std::vector<Case> cases = {
        {"unbreakable", INFINITY, false},
        {"strong", 1000.0f, false},
        {"too weak for the weight", 50.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodyId box = test::addDynamic(world, ShapeDesc::box({0.25f, 0.25f, 0.25f}), {0, 5, 0}, 10.0f);
        JointDesc desc;
        desc.type = JointType::Fixed;
        desc.bodyA = box;
        desc.anchor = {0, 0.25f, 0};
        desc.breakForce = c.breakForce;
        desc.userId = 42;
        JointId joint = world.createJoint(desc);
        // Breaks are added up over all the steps, so a joint that reported its break again later
        // would fail the count.
        int breaks = 0;
        for (int i = 0; i < 50; ++i) {
            world.step(kStep);
            for (const auto& e : world.jointBreaks()) {
                EXPECT_EQ(e.joint, joint);
                EXPECT_EQ(e.userId, 42u);
                ++breaks;
            }
        }
        EXPECT_EQ(world.isBroken(joint), c.expectBroken);
        EXPECT_EQ(breaks, c.expectBroken ? 1 : 0);
        // Breaking does not end the joint's id: it stays valid, and isBroken can still be asked
        // about it.
        EXPECT_TRUE(world.isValid(joint));
        // A box that breaks loose at the start falls about 4.9 m in this second and ends near 0.1,
        // far below the bound of 2.
        const float y = world.getTransform(box).position.y;
        if (c.expectBroken)
            EXPECT_LT(y, 2.0f);
        else
            EXPECT_NEAR(y, 5.0f, 0.02f);
    }
}

TEST(PhysicsJoints, ConeJointLimitsTheSwing) {
    // An upper arm hanging from a shoulder at (0, 2, 0), twist axis down the arm.
    PhysicsWorld world;
    BodyId arm = test::addDynamic(world, ShapeDesc::capsule(0.1f, 0.6f), {0, 1.7f, 0});
    JointDesc desc;
    desc.type = JointType::Cone;
    desc.bodyA = arm;
    desc.anchor = {0, 0.3f, 0};
    desc.axis = {0, -1, 0};
    desc.swingLimit1 = radians(30);
    desc.swingLimit2 = radians(30);
    desc.twistLimit = radians(10);
    ASSERT_TRUE(world.isValid(world.createJoint(desc)));
    // The impulse hits the lower end of the arm, 0.6 m from the shoulder, to swing it hard against
    // the 30 degree limit.
    world.addForceAtPosition(arm, {3, 0, 0}, {0, 1.4f, 0}, ForceMode::Impulse);
    float widest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        world.step(kStep);
        const BodyPose pose = world.getTransform(arm);
        const glm::vec3 down = pose.rotation * glm::vec3(0, -1, 0);
        // At rest down.y is -1 and the angle is 0; at 30 degrees it is about -0.87. Rounding can
        // take the value slightly past 1, where acos returns NaN, so it is clamped first.
        widest = std::max(widest, std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
        const glm::vec3 shoulder = pose.position + pose.rotation * glm::vec3(0, 0.3f, 0);
        EXPECT_NEAR(glm::length(shoulder - glm::vec3(0, 2, 0)), 0.0f, 0.05f);
    }
    // The lower bound shows that the push really swung the arm, as an arm that never moved would
    // pass the upper one. The upper bound allows 6 degrees of overshoot.
    EXPECT_GT(widest, radians(20));
    EXPECT_LT(widest, radians(36));
}

TEST(PhysicsJoints, JointsEndWithTheirBodiesAndNeedADynamicBody) {
    PhysicsWorld world;
    BodyId a = test::addDynamic(world, ShapeDesc::sphere(0.5f), {0, 5, 0});
    BodyId wall = test::addStaticBox(world, {0, 10, 0}, {1, 1, 1});
    JointDesc desc;
    desc.type = JointType::Hinge;
    desc.bodyA = a;
    desc.bodyB = wall;
    JointId joint = world.createJoint(desc);
    ASSERT_TRUE(world.isValid(joint));
    world.destroyBody(a);
    // The joint must be gone as soon as the body is, before any step. The step after it checks
    // that the world still runs without them.
    EXPECT_FALSE(world.isValid(joint));
    world.step(kStep);

    desc.bodyA = wall;
    desc.bodyB = BodyId{};
    EXPECT_FALSE(world.isValid(world.createJoint(desc))) << "static to world";
    // The other end is still the world, which is a valid partner for a dynamic body, so the id of
    // the destroyed body is what must make this fail.
    desc.bodyA = a; // stale
    EXPECT_FALSE(world.isValid(world.createJoint(desc)));
}

} // namespace
} // namespace eng
