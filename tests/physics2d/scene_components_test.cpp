// The 2D components read from a scene file, as the mini-game's levels are.

#include "engine/core/scene_manager.h"
#include "engine/physics2d/distance_joint_2d.h"
#include "engine/physics2d/edge_collider_2d.h"
#include "engine/physics2d/hinge_joint_2d.h"
#include "tests/physics2d/component_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

TEST_F(Components2D, SceneFileBuildsAWorkingLevel) {
    content.write("physics/bouncy.json", R"({"friction": 0.3, "bounciness": 0.9})");
    // The arm's anchor (-0.4, 0) is its left end, at (3.1, 3.4) in the world, inside the torso
    // that spans x 2.8 to 3.2. The joint finds the torso by its name. The ball is far enough to
    // the left to bounce without touching either.
    content.write("scenes/level.json", R"({"objects": [
        {"name": "Floor", "position": [0, 0, 0],
         "components": [{"type": "EdgeCollider2D", "points": [[-10, 0], [10, 0]]}]},
        {"name": "Ball", "position": [-3, 2, 0], "scale": [2, 2, 1],
         "components": [{"type": "Rigidbody2D", "mass": 2, "collisionDetectionMode": "Continuous"},
                        {"type": "CircleCollider2D", "radius": 0.25, "sharedMaterial": "physics/bouncy.json"}]},
        {"name": "Torso", "position": [3, 3, 0],
         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                        {"type": "BoxCollider2D", "size": [0.4, 1.0]}]},
        {"name": "Arm", "position": [3.5, 3.4, 0],
         "components": [{"type": "Rigidbody2D"},
                        {"type": "BoxCollider2D", "size": [0.8, 0.2]},
                        {"type": "HingeJoint2D", "connectedBody": "Torso", "anchor": [-0.4, 0],
                         "useLimits": true, "limits": {"min": -45, "max": 45}}]}
    ]})");
    // The message is evaluated just on failure, so front() is not called on an empty list after a
    // good load.
    ASSERT_TRUE(world.scenes().loadSceneNow("level")) << world.scenes().lastErrors().front();

    SceneObject* ballObject = world.find("Ball");
    auto* rb = ballObject->getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode2D::Continuous);
    // The mass given in the file reaches the backend unchanged, although the object is scaled by
    // 2.
    EXPECT_FLOAT_EQ(physics().backend().bodyMass(rb->bodyId()), 2.0f);
    // The width is twice the scaled radius: 2 * 0.25 * 2 = 1.
    const Aabb2D bounds = ballObject->getComponent<Collider2D>()->bounds();
    EXPECT_NEAR(bounds.max.x - bounds.min.x, 1.0f, 1e-4f) << "radius 0.25 at scale 2";

    // The bouncy ball comes back up; the arm hangs from the torso within its limits.
    bool bounced = false;
    // The same frames serve both checks: the ball lands and rebounds while the arm swings down and
    // comes to rest. The threshold of 1 keeps small jitters from counting as a bounce.
    for (int i = 0; i < 100; ++i) {
        frames(1);
        bounced |= rb->velocity().y > 1.0f;
    }
    EXPECT_TRUE(bounced);
    auto* hinge = world.find("Arm")->getComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge->isActive());
    // The arm points to +x from its pivot, so gravity turns it clockwise, to negative angles,
    // until the limit at -45 holds it. The solver may overshoot slightly, hence the half degree.
    EXPECT_GE(hinge->jointAngle(), -45.5f);
    EXPECT_LE(hinge->jointAngle(), -44.0f) << "hangs on its lower limit";
    EXPECT_NEAR(xy(world.find("Torso")).y, 3.0f, 1e-5f) << "a kinematic body without a velocity stays";
}

TEST_F(Components2D, SceneFileErrorsNameTheObjectAndField) {
    struct Case {
        const char* component;
        const char* complaint;
    };
    // Covers a bad enum value, limits in the wrong order, an unknown key inside a nested object, a
    // missing asset, and the base type that scripts can ask for but a file cannot add.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "bodyType"},
        {R"({"type": "HingeJoint2D", "limits": {"min": 10, "max": -10}})",
         "limits min (10.000000) is above max"},
        {R"({"type": "HingeJoint2D", "motor": {"speed": 10}})", "unknown key 'speed'"},
        {R"({"type": "CircleCollider2D", "sharedMaterial": "physics/missing.json"})", "physics/missing.json"},
        {R"({"type": "Collider2D"})", "Collider2D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        LoggedErrors errors;
        // The same file is rewritten for each case, with the component's text placed inside an
        // object called "Thing".
        content.write("scenes/bad.json", std::string(R"({"objects": [{"name": "Thing", "components": [)") +
                                             c.component + "]}]}");
        EXPECT_FALSE(world.scenes().loadSceneNow("bad"));
        std::string all;
        // Joins the errors first, so the checks do not depend on how many there are or which one
        // holds the text.
        for (const auto& e : world.scenes().lastErrors())
            all += e + "\n";
        EXPECT_NE(all.find(c.complaint), std::string::npos) << all;
        EXPECT_NE(all.find("Thing"), std::string::npos) << all;
    }
}

TEST_F(Components2D, DegenerateShapesAreReportedAndLeftOut) {
    LoggedErrors errors;
    SceneObject* flat = make("Flat", {0.0f, 0.0f}, [](SceneObject& o) {
        o.addComponent<BoxCollider2D>()->size = {0.0f, 1.0f};
    });
    auto* box = flat->getComponent<BoxCollider2D>();
    // The component stays on its object; just its shape is kept out of the world, so a later size
    // can still bring it in.
    EXPECT_FALSE(box->isInWorld());
    EXPECT_TRUE(errors.contains("'Flat': BoxCollider2D is left out of 2D physics"));
    box->setSize({1.0f, 1.0f});
    EXPECT_TRUE(box->isInWorld()) << "a valid size brings it in";
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({0.0f, 0.0f})), "Flat");
    // Unlike at creation, a collider already in the world is not taken out by a bad size. Negative
    // zero counts as zero here.
    box->setSize({-0.0f, 0.0f});
    EXPECT_TRUE(errors.contains("'Flat': BoxCollider2D keeps its old shape"));
    // The point (0.4, 0.4) is inside the earlier 1 by 1 box, which reaches 0.5 each way, so the
    // old shape is still the one being queried.
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({0.4f, 0.4f})), "Flat");
}
