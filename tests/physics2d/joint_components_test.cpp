// HingeJoint2D and DistanceJoint2D through components.

#include <glm/geometric.hpp>

#include "engine/physics2d/distance_joint_2d.h"
#include "engine/physics2d/hinge_joint_2d.h"
#include "tests/physics2d/component_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

// Where a joint's two anchors are in the world now.
struct Anchors {
    glm::vec2 own;
    glm::vec2 connected;
};

Anchors anchorsOf(Physics2DSystem& physics, const Joint2D& joint) {
    return {physics.backend().jointWorldAnchor(joint.jointId()),
            physics.backend().jointConnectedWorldAnchor(joint.jointId())};
}

} // namespace

TEST_F(Components2D, HingeKeepsTwoBodiesTogetherAtTheirAnchors) {
    // An upper and a lower leg hinged at the knee, dropped onto the ground and tumbling.
    ground("Ground");
    SceneObject* thigh = box("Thigh", {0.0f, 3.0f}, {0.2f, 1.0f});
    SceneObject* shin =
        box("Shin", {0.3f, 2.0f}, {0.2f, 1.0f}, RigidbodyType2D::Dynamic, [&](SceneObject& o) {
            auto* hinge = o.addComponent<HingeJoint2D>();
            hinge->connectedBody = thigh->getComponent<Rigidbody2D>();
            hinge->anchor = {0.0f, 0.5f}; // the shin's top, where the knee is
        });
    thigh->getComponent<Rigidbody2D>()->setAngularVelocity(200.0f);
    auto* knee = shin->getComponent<HingeJoint2D>();
    frames(1);
    ASSERT_TRUE(knee->isActive());
    // The connected anchor was placed at the knee, in the thigh's space.
    EXPECT_NEAR(knee->connectedAnchor.x, 0.3f, 1e-3f);
    EXPECT_NEAR(knee->connectedAnchor.y, -0.5f, 1e-2f);
    float worst = 0.0f;
    for (int i = 0; i < 150; ++i) {
        frames(1);
        Anchors a = anchorsOf(physics(), *knee);
        worst = std::max(worst, glm::distance(a.own, a.connected));
    }
    EXPECT_LT(worst, 0.05f) << "the knee holds, give or take the joint's softness on impact";
    EXPECT_GT(std::abs(thigh->transform().eulerAngles().z), 1.0f) << "while the legs turn about it";
    EXPECT_LT(xy(thigh).y, 1.5f) << "and fall";
}

TEST_F(Components2D, HingeLimitsAndMotor) {
    struct Case {
        const char* name;
        std::function<void(HingeJoint2D&)> setup;
        float expectedAngle; // degrees after two seconds
        float tolerance;
    };
    const Case cases[] = {
        {"free pendulum swings past", [](HingeJoint2D&) {}, -1.0f, -1.0f},
        {"limited to +-20 degrees",
         [](HingeJoint2D& h) {
             h.useLimits = true;
             h.limits = {-20.0f, 20.0f};
         },
         0.0f, 20.5f},
        {"motor at 45 deg/s",
         [](HingeJoint2D& h) {
             h.useMotor = true;
             h.motor = {45.0f, 1000.0f};
         },
         90.0f, 2.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10.0f;
        // A bar pinned to the world at its left end, starting level: gravity swings it down.
        SceneObject* bar =
            box("Bar", {x + 1.0f, 5.0f}, {2.0f, 0.2f}, RigidbodyType2D::Dynamic, [&](SceneObject& o) {
                o.getComponent<Rigidbody2D>()->angularDrag = 0.0f;
                auto* hinge = o.addComponent<HingeJoint2D>();
                hinge->anchor = {-1.0f, 0.0f};
                c.setup(*hinge);
            });
        if (c.setup && std::string(c.name).find("motor") != std::string::npos)
            bar->getComponent<Rigidbody2D>()->setGravityScale(0.0f);
        auto* hinge = bar->getComponent<HingeJoint2D>();
        float lowest = 0.0f;
        float highest = 0.0f;
        for (int i = 0; i < 100; ++i) {
            frames(1);
            lowest = std::min(lowest, hinge->jointAngle());
            highest = std::max(highest, hinge->jointAngle());
            Anchors a = anchorsOf(physics(), *hinge);
            ASSERT_LT(glm::distance(a.own, glm::vec2(x, 5.0f)), 0.01f) << "pinned where the anchor was";
        }
        if (c.tolerance < 0.0f) {
            EXPECT_LT(lowest, -80.0f) << "swings down freely";
        } else if (std::string(c.name).find("limited") != std::string::npos) {
            EXPECT_GT(lowest, -c.tolerance);
            EXPECT_LT(highest, c.tolerance);
            EXPECT_LT(lowest, -19.0f) << "rests on the lower limit";
        } else {
            EXPECT_NEAR(hinge->jointAngle(), c.expectedAngle, c.tolerance);
            EXPECT_NEAR(hinge->jointSpeed(), 45.0f, 0.5f);
        }
    }
}

TEST_F(Components2D, RopeHoldsABodyNoFurtherThanItsLength) {
    SceneObject* weight = ball("Weight", {0.0f, 3.0f}, 0.2f, [](SceneObject& o) {
        auto* rope = o.addComponent<DistanceJoint2D>();
        rope->connectedAnchor = {0.0f, 5.0f}; // a hook in the world
        rope->autoConfigureConnectedAnchor = false;
        rope->maxDistanceOnly = true;
    });
    auto* rope = weight->getComponent<DistanceJoint2D>();
    frames(1);
    EXPECT_NEAR(rope->distance, 2.0f, 1e-3f) << "the length it was made with";
    weight->getComponent<Rigidbody2D>()->setVelocity({4.0f, 0.0f});
    float furthest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        furthest = std::max(furthest, glm::distance(xy(weight), glm::vec2(0.0f, 5.0f)));
    }
    EXPECT_LT(furthest, 2.02f);
    EXPECT_GT(furthest, 1.95f) << "taut while it swings";

    // Thrown up, a rope goes slack: the weight comes closer than its length.
    weight->getComponent<Rigidbody2D>()->setPosition({0.0f, 3.0f});
    weight->getComponent<Rigidbody2D>()->setVelocity({0.0f, 5.0f});
    frames(10);
    EXPECT_LT(glm::distance(xy(weight), glm::vec2(0.0f, 5.0f)), 1.5f);

    rope->setDistance(1.0f);
    frames(100);
    EXPECT_LT(glm::distance(xy(weight), glm::vec2(0.0f, 5.0f)), 1.02f) << "shortened";
}

TEST_F(Components2D, JointWaitsWhileItsConnectedBodyIsGoneAndComesBackWithIt) {
    SceneObject* anchor = box("Anchor", {0.0f, 5.0f}, {0.5f, 0.5f}, RigidbodyType2D::Static);
    SceneObject* weight = ball("Weight", {0.0f, 3.0f}, 0.2f, [&](SceneObject& o) {
        o.addComponent<DistanceJoint2D>()->connectedBody = anchor->getComponent<Rigidbody2D>();
    });
    auto* rope = weight->getComponent<DistanceJoint2D>();
    frames(20);
    ASSERT_TRUE(rope->isActive());
    EXPECT_NEAR(xy(weight).y, 3.0f, 0.01f) << "hangs";

    // The anchor switched off: the rope waits (no pinning to the world), the weight falls.
    anchor->setActive(false);
    frames(20);
    EXPECT_FALSE(rope->isActive());
    EXPECT_LT(xy(weight).y, 2.5f);

    // Back on: the joint is made again, at the distance the bodies now have.
    anchor->setActive(true);
    frames(1);
    EXPECT_TRUE(rope->isActive());
    const float length = rope->distance;
    frames(20);
    EXPECT_NEAR(glm::distance(xy(weight), xy(anchor)), length, 0.02f);

    // Destroyed: the handle reads empty, and the joint never pins itself to the world instead.
    const float hanging = xy(weight).y;
    world.destroy(anchor);
    frames(30);
    EXPECT_FALSE(rope->isActive());
    EXPECT_LT(xy(weight).y, hanging - 1.5f);
}

TEST_F(Components2D, JointSettingsFromScenesAreChecked) {
    LoggedErrors errors;
    // A hinge connected to its own body cannot be made; it says so once, not every step.
    SceneObject* o = box("Self", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, [](SceneObject& s) {
        auto* hinge = s.addComponent<HingeJoint2D>();
        hinge->connectedBody = s.getComponent<Rigidbody2D>();
    });
    frames(10);
    EXPECT_FALSE(o->getComponent<HingeJoint2D>()->isActive());
    EXPECT_EQ(std::count_if(errors.lines.begin(), errors.lines.end(),
                            [](const std::string& l) {
                                return l.find("'Self': HingeJoint2D cannot be made") != std::string::npos;
                            }),
              1);
    o->getComponent<HingeJoint2D>()->setLimits({30.0f, -30.0f});
    EXPECT_TRUE(errors.contains("limits min 30 is above max -30"));
    EXPECT_FLOAT_EQ(o->getComponent<HingeJoint2D>()->limits.min, 0.0f) << "the old limits stay";
}
