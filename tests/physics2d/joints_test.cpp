// Hinge and distance joints.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/physics2d/world_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

constexpr float kPi = 3.14159265f;

// A 0.2 x 1 plank whose top end is at `top`, lying horizontal (pointing right) so it swings.
BodyId2D addSwingingPlank(PhysicsWorld2D& world, glm::vec2 top) {
    BodyDef2D def;
    // The plank is 1 long, so its centre sits 0.5 to the right of the top end. Turned by 90
    // degrees, the local point (0, 0.5) becomes (-0.5, 0), which added to the centre gives `top`
    // again.
    def.position = top + glm::vec2(0.5f, 0.0f);
    def.angle = kPi / 2.0f; // its local +y (the top end) now points to -x
    auto plank = world.createBody(def);
    world.createCollider(plank, {BoxShape2D{{0.2f, 1.0f}}});
    return plank;
}

// Measures how far the solver has let the joint drift apart, as the world distance between its two
// anchors; 0 is a perfect hold.
float anchorGap(const PhysicsWorld2D& world, JointId2D joint) {
    return glm::distance(world.jointWorldAnchor(joint), world.jointConnectedWorldAnchor(joint));
}

} // namespace

TEST(Joints, HingeKeepsItsAnchorsTogether) {
    struct Case {
        const char* name;
        bool toWorld;
        bool limited;
    };
    const Case cases[] = {{"pinned to the world", true, false},
                          {"hung from a moving body", false, false},
                          {"with limits", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world;
        auto plank = addSwingingPlank(world, {0.0f, 5.0f});
        HingeJointDef2D def;
        def.body = plank;
        def.anchor = {0.0f, 0.5f};
        if (c.toWorld) {
            // With no connected body this anchor is a world point. In the other branch it keeps
            // its default and belongs to the cart, whose centre is placed at the same spot, so
            // both setups start with no gap.
            def.connectedAnchor = {0.0f, 5.0f};
        } else {
            BodyDef2D cart;
            cart.position = {0.0f, 5.0f};
            cart.gravityScale = 0.0f;
            cart.linearVelocity = {1.0f, 0.0f};
            def.connectedBody = world.createBody(cart);
            world.createCollider(def.connectedBody, {CircleShape2D{0.1f}});
        }
        def.enableLimits = c.limited;
        // The limits are filled in for every case but count only when enableLimits is set; the
        // unlimited cases must swing well past -0.5.
        def.lowerAngle = -0.5f;
        def.upperAngle = 0.5f;
        auto hinge = world.createHingeJoint(def);
        ASSERT_TRUE(world.isValid(hinge)) << world.lastError();
        EXPECT_LT(anchorGap(world, hinge), 1e-5f);
        EXPECT_NEAR(world.hingeAngle(hinge), 0.0f, 1e-5f) << "the reference angle is the angle at creation";

        float maxGap = 0.0f, minAngle = 0.0f;
        for (int i = 0; i < 200; ++i) {
            world.step(kStep);
            maxGap = std::max(maxGap, anchorGap(world, hinge));
            // The lowest angle is kept because the plank swings back up again, so its angle after
            // the last step would say little about how far it got.
            minAngle = std::min(minAngle, world.hingeAngle(hinge));
        }
        EXPECT_LT(maxGap, 0.01f);
        // Falling clockwise from horizontal turns the plank by about -pi/2 at the bottom.
        if (c.limited)
            EXPECT_NEAR(minAngle, -0.5f, 0.02f);
        else
            EXPECT_LT(minAngle, -1.4f);
    }
}

TEST(Joints, HingeLimitsCanChangeAtRunTime) {
    PhysicsWorld2D world;
    auto plank = addSwingingPlank(world, {0.0f, 5.0f});
    HingeJointDef2D def;
    def.body = plank;
    def.anchor = {0.0f, 0.5f};
    def.connectedAnchor = {0.0f, 5.0f};
    def.enableLimits = true;
    auto hinge = world.createHingeJoint(def); // locked at 0 by the zero-width limits
    stepFor(world, 50);
    EXPECT_NEAR(world.hingeAngle(hinge), 0.0f, 0.02f);

    // Gravity turns the plank clockwise, towards negative angles, so it comes to rest on the lower
    // limit at -0.3. Each stage carries on from the pose the previous one left.
    world.setHingeLimits(hinge, true, -0.3f, 0.0f);
    stepFor(world, 50);
    EXPECT_NEAR(world.hingeAngle(hinge), -0.3f, 0.02f);
    EXPECT_GT(glm::length(world.jointReactionForce(hinge)), 1.0f) << "the pin carries the plank";

    world.setHingeLimits(hinge, false, 0.0f, 0.0f);
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        lowest = std::min(lowest, world.hingeAngle(hinge));
    }
    EXPECT_LT(lowest, -1.4f);
}

TEST(Joints, HingeMotorTurnsTheBodyAtItsSpeed) {
    for (float speed : {2.0f, -3.0f}) {
        SCOPED_TRACE(speed);
        PhysicsWorld2D world;
        BodyDef2D wheelDef;
        wheelDef.position = {0.0f, 3.0f};
        auto wheel = world.createBody(wheelDef);
        world.createCollider(wheel, {BoxShape2D{{2.0f, 0.2f}, {0.5f, 0.0f}}}); // off-centre, so gravity drags
        HingeJointDef2D def;
        def.body = wheel;
        // The wheel's own anchor stays at its default, the body's origin at (0, 3), so the hinge
        // sits there while the collider's centre is 0.5 to the side.
        def.connectedAnchor = {0.0f, 3.0f};
        def.enableMotor = true;
        def.motorSpeed = speed;
        def.maxMotorTorque = 1000.0f;
        auto hinge = world.createHingeJoint(def);
        stepFor(world, 20);
        EXPECT_NEAR(world.hingeSpeed(hinge), speed, 1e-3f);
        // The other side of the hinge is the unmoving world, so the hinge's speed and the body's
        // angular velocity have to agree.
        EXPECT_NEAR(world.bodyAngularVelocity(wheel), speed, 1e-3f) << "positive turns counter-clockwise";
        // Holding a constant speed against the off-centre weight takes torque, so a reading near
        // zero would mean the motor's effort is not reported.
        EXPECT_GT(std::abs(world.hingeMotorTorque(hinge)), 0.1f);

        world.setHingeMotor(hinge, false, 0.0f, 0.0f);
        stepFor(world, 20);
        // Gravity may speed the wheel up or slow it down depending on where it has turned to, so
        // only the size of the change is checked.
        EXPECT_GT(std::abs(world.hingeSpeed(hinge) - speed), 0.1f) << "freed, gravity takes over";
    }
}

TEST(Joints, DistanceJointsHoldRigidRopeOrSpringLengths) {
    // A ball 1 m below a world point, tied with a 2 m (rope, spring) or 1 m (rigid) joint.
    enum class Kind { Rigid, Rope, Spring };
    for (Kind kind : {Kind::Rigid, Kind::Rope, Kind::Spring}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PhysicsWorld2D world;
        auto ball = addBall(world, {0.0f, 4.0f}, 0.1f);
        DistanceJointDef2D def;
        def.body = ball;
        def.connectedAnchor = {0.0f, 5.0f};
        // The rigid case leaves the distance unset, and the joint then takes the length at
        // creation: from y = 5 down to the ball at y = 4 is 1.
        if (kind != Kind::Rigid) def.distance = 2.0f;
        def.maxDistanceOnly = kind == Kind::Rope;
        def.frequency = kind == Kind::Spring ? 1.0f : 0.0f;
        def.dampingRatio = 0.1f;
        auto joint = world.createDistanceJoint(def);
        ASSERT_TRUE(world.isValid(joint));
        EXPECT_FLOAT_EQ(world.jointDistance(joint), kind == Kind::Rigid ? 1.0f : 2.0f);
        auto length = [&] { return glm::distance(world.bodyPosition(ball), glm::vec2(0.0f, 5.0f)); };

        // Ten steps are 0.2 s. A free ball falls about 0.2 m in that time, to y = 3.8, still short
        // of the rope's end at y = 3, so the rope must not have acted yet.
        stepFor(world, 10);
        float afterFall = world.bodyPosition(ball).y;
        float longest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            world.step(kStep);
            longest = std::max(longest, length());
        }
        switch (kind) {
        case Kind::Rigid:
            EXPECT_NEAR(afterFall, 4.0f, 0.01f);
            EXPECT_NEAR(longest, 1.0f, 0.01f);
            break;
        case Kind::Rope: // slack at first: free fall for 0.2 s, then never beyond its length
            EXPECT_NEAR(afterFall, 4.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
            EXPECT_NEAR(longest, 2.0f, 0.02f);
            break;
        case Kind::Spring: // stretches past its rest length as it catches the ball
            // The spring starts squeezed, 1 m long with a rest length of 2 m, so it pushes the
            // ball down along with gravity and the light damping lets it overshoot.
            EXPECT_GT(longest, 2.3f);
            break;
        }
    }
}

TEST(Joints, RopeCanBeShortenedAtRunTime) {
    PhysicsWorld2D world;
    auto ball = addBall(world, {0.0f, 3.0f}, 0.1f);
    DistanceJointDef2D def;
    def.body = ball;
    def.connectedAnchor = {0.0f, 5.0f};
    def.maxDistanceOnly = true;
    // No distance is given, so the rope is 5 - 3 = 2 long and the ball hangs taut from the start.
    // Shortening it to 1 has to pull the ball up to about y = 4.
    auto rope = world.createDistanceJoint(def);
    stepFor(world, 20);
    world.setJointDistance(rope, 1.0f);
    stepFor(world, 50);
    EXPECT_FLOAT_EQ(world.jointDistance(rope), 1.0f);
    EXPECT_NEAR(glm::distance(world.bodyPosition(ball), glm::vec2(0.0f, 5.0f)), 1.0f, 0.02f);
}

TEST(Joints, BadJointsAreRefused) {
    PhysicsWorld2D world;
    auto ball = addBall(world, {0.0f, 3.0f});
    auto gone = addBall(world, {1.0f, 3.0f});
    // Destroyed after its id was taken, so `gone` is a stale id rather than an empty one. `ball`
    // stays alive, which leaves each definition below with a single reason to be refused.
    world.destroyBody(gone);
    HingeJointDef2D self;
    self.body = ball;
    self.connectedBody = ball;
    HingeJointDef2D stale;
    stale.body = ball;
    stale.connectedBody = gone;
    HingeJointDef2D reversed;
    reversed.body = ball;
    reversed.enableLimits = true;
    reversed.lowerAngle = 1.0f;
    reversed.upperAngle = -1.0f;
    for (const HingeJointDef2D* def : {&self, &stale, &reversed}) {
        // A refusal shows as an invalid id together with a message in lastError(), so callers have
        // to test the id before using the joint.
        EXPECT_FALSE(world.isValid(world.createHingeJoint(*def)));
        EXPECT_FALSE(world.lastError().empty());
    }
    DistanceJointDef2D noBody;
    EXPECT_FALSE(world.isValid(world.createDistanceJoint(noBody)));
}
