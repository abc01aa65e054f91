// Rigidbody2D and colliders through components: transforms in and out of the world, body
// types, moves, forces, scale and bodies coming and going.

#include <cmath>

#include "engine/physics2d/edge_collider_2d.h"
#include "engine/physics2d/polygon_collider_2d.h"
#include "tests/physics2d/component_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

// The three balls differ only in gravity scale and fall 3 m apart, so they never touch. With scale
// 1, 50 frames of 0.02 s lead to 100 - 9.81 * 0.0004 * 1275, about 94.997.
TEST_F(Components2D, FallingBodyFollowsItsGravityScaleAndTheTransformFollowsTheBody) {
    // Box2D integrates velocity, then position: after n steps y = y0 - g s h^2 n (n + 1) / 2.
    const int steps = 50;
    const float g = 9.81f;
    const float h = static_cast<float>(kFrame);
    const float scales[] = {0.0f, 1.0f, 2.0f};
    std::vector<SceneObject*> bodies;
    for (float scale : scales) {
        float x = static_cast<float>(bodies.size()) * 3.0f;
        bodies.push_back(ball("Ball", {x, 100.0f}, 0.25f, [&](SceneObject& o) {
            o.getComponent<Rigidbody2D>()->gravityScale = scale;
            // Sets the position again to give it a depth of 7, which the physics must carry
            // through untouched. The call replaces the three coordinates together, so x and y are
            // repeated.
            o.transform().setLocalPosition({x, 100.0f, 7.0f});
        }));
    }
    frames(steps);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(scales[i]);
        Rigidbody2D* rb = bodies[i]->getComponent<Rigidbody2D>();
        EXPECT_NEAR(rb->position().y, 100.0f - g * scales[i] * h * h * steps * (steps + 1) / 2.0f, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, -g * scales[i] * h * steps, 1e-3f);
        const glm::vec3 p = bodies[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(i) * 3.0f);
        EXPECT_FLOAT_EQ(p.y, rb->position().y);
        EXPECT_FLOAT_EQ(p.z, 7.0f) << "depth is the scene's, not physics'";
    }
}

TEST_F(Components2D, TurningBodyTurnsItsTransformAboutZ) {
    SceneObject* wheel = ball("Wheel", {0.0f, 0.0f}, 0.5f, [](SceneObject& o) {
        auto* rb = o.getComponent<Rigidbody2D>();
        rb->gravityScale = 0.0f;
        // Without drag the spin stays at 90 degrees per second, so one second makes an exact
        // quarter turn.
        rb->angularDrag = 0.0f;
    });
    wheel->getComponent<Rigidbody2D>()->setAngularVelocity(90.0f);
    frames(50); // one second
    const glm::vec3 euler = wheel->transform().eulerAngles();
    EXPECT_NEAR(euler.z, 90.0f, 0.05f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
    EXPECT_NEAR(wheel->getComponent<Rigidbody2D>()->rotation(), 90.0f, 0.05f);
    // The component speaks in degrees, for both angle and angular velocity.
    EXPECT_NEAR(wheel->getComponent<Rigidbody2D>()->angularVelocity(), 90.0f, 1e-3f);
}

TEST_F(Components2D, StaticColliderStopsAFallingBody) {
    ground("Ground", 1.0f);
    SceneObject* crate = box("Crate", {0.0f, 4.0f}, {1.0f, 1.0f});
    // The crate drops 2.5 m in about 0.7 s. The remaining two seconds let it settle and fall
    // asleep, which the last check needs.
    frames(150);
    EXPECT_NEAR(xy(crate).y, 1.5f, 0.02f) << "rests on the ground's top face";
    EXPECT_TRUE(crate->getComponent<Rigidbody2D>()->isSleeping());
}

// Writing to the transform of an object that has a body must move the body too. How it gets there
// depends on the type: a near kinematic target, 1.1 m away, is reached by moving, at more than 50
// m/s for one frame. The far one would need over 1000 m/s and is jumped to.
TEST_F(Components2D, ScriptMovesReachTheWorldAtTheNextStep) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        glm::vec2 target;
    };
    const Case cases[] = {
        {"dynamic", RigidbodyType2D::Dynamic, {20.0f, 5.0f}},
        {"static", RigidbodyType2D::Static, {20.0f, 5.0f}},
        {"kinematic near", RigidbodyType2D::Kinematic, {1.0f, 0.5f}}, // travels within the step
        {"kinematic far", RigidbodyType2D::Kinematic, {20.0f, 5.0f}}, // too far for a step: jumps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = box(c.name, {0.0f, 0.0f}, {1.0f, 1.0f}, c.type,
                             [](SceneObject& b) { b.getComponent<Rigidbody2D>()->gravityScale = 0.0f; });
        Rigidbody2D* rb = o->getComponent<Rigidbody2D>();
        if (c.type == RigidbodyType2D::Dynamic) rb->setVelocity({1.0f, 0.0f});
        // Lets the body run once at its first place, so the move below is a change to a body
        // already in the world.
        frames(1);
        const glm::vec2 start = rb->position();
        o->transform().setPosition({c.target.x, c.target.y, 0.0f});
        o->transform().setEulerAngles({0.0f, 0.0f, 30.0f});
        frames(1);
        // Dynamic bodies jump and keep their velocity; a kinematic one leaves no velocity behind.
        const float drift = c.type == RigidbodyType2D::Dynamic ? static_cast<float>(kFrame) : 0.0f;
        // A dynamic body jumps and then still moves for the frame: 20 + 1 * 0.02 = 20.02.
        EXPECT_NEAR(rb->position().x, c.target.x + drift, 1e-4f);
        EXPECT_NEAR(rb->position().y, c.target.y, 1e-4f);
        EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
        EXPECT_NEAR(rb->velocity().x, c.type == RigidbodyType2D::Dynamic ? 1.0f : 0.0f, 1e-4f);
        EXPECT_NEAR(xy(o).x, rb->position().x, 1e-4f) << "the transform holds the body's pose";
        // The ray starts 3 m above the target and points down, so it finds the box only if the
        // collider moved along with the body.
        EXPECT_EQ(nameOf(Physics2D::Raycast({c.target.x, c.target.y + 3.0f}, {0.0f, -1.0f})), c.name)
            << "queries see the new place";
        EXPECT_NE(start, rb->position());
        world.destroy(o);
        // Destruction takes effect at the end of the frame. Without this frame the next case would
        // start inside the old box if that one were still near the origin.
        frames(1);
    }
}

// The pusher moves 0.04 m a frame, or 2 m/s. The centres start 3 m apart and the boxes touch at 1
// m, so contact comes about halfway, near step 50. The pusher ends at x = 1, which puts the crate
// at about 2 or beyond.
TEST_F(Components2D, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    ground("Ground", 0.0f);
    SceneObject* pusher = box("Pusher", {-3.0f, 0.5f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    SceneObject* crate = box("Crate", {0.0f, 0.5f}, {1.0f, 1.0f});
    // Lets both boxes settle before the crate's starting point is taken.
    frames(10);
    const float crateStart = xy(crate).x;
    // The script slides the pusher 4 m to the right over two seconds, a little each frame.
    for (int i = 1; i <= 100; ++i) {
        pusher->transform().setPosition({-3.0f + 0.04f * static_cast<float>(i), 0.5f, 0.0f});
        frames(1);
        EXPECT_NEAR(xy(pusher).x, -3.0f + 0.04f * static_cast<float>(i), 1e-4f)
            << "the script's path, unpushed";
        // Two half widths of 0.5 keep the centres 1 m apart; 0.02 m is the overlap allowed to the
        // contact solver.
        EXPECT_GE(xy(crate).x - xy(pusher).x, 1.0f - 0.02f) << "the crate never sinks into the pusher";
    }
    EXPECT_GT(xy(crate).x, crateStart + 1.5f) << "pushed along";
    EXPECT_NEAR(xy(pusher).y, 0.5f, 1e-4f);
}

// During the step of the move the target wins over the body's own velocity: y stays 0 although the
// velocity is 0.5 upwards. In the next frame that velocity counts again, giving 0.5 * 0.02 = 0.01.
TEST_F(Components2D, MovePositionTravelsInOneStepThenStops) {
    SceneObject* platform = box("Platform", {0.0f, 0.0f}, {2.0f, 0.2f}, RigidbodyType2D::Kinematic);
    Rigidbody2D* rb = platform->getComponent<Rigidbody2D>();
    rb->setVelocity({0.0f, 0.5f});
    rb->MovePosition({1.0f, 0.0f});
    // Position and rotation are asked for separately but must both arrive within the same step.
    rb->MoveRotation(45.0f);
    frames(1);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(xy(platform).x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.5f, 1e-5f) << "the velocity it had goes on";
    frames(1);
    EXPECT_NEAR(rb->position().y, 0.5f * static_cast<float>(kFrame), 1e-4f);
}

// An impulse changes velocity by 10 / mass at once, so 4 kg gives 2.5. A force acts over one
// frame: 10 / 2 * 0.02 = 0.1.
TEST_F(Components2D, ForcesAndImpulsesActOnTheBodysMass) {
    struct Case {
        const char* name;
        float mass;
        ForceMode2D mode;
        glm::vec2 expectedVelocity; // after one step of (10, 0)
    };
    const float h = static_cast<float>(kFrame);
    const Case cases[] = {
        {"impulse, 1 kg", 1.0f, ForceMode2D::Impulse, {10.0f, 0.0f}},
        {"impulse, 4 kg", 4.0f, ForceMode2D::Impulse, {2.5f, 0.0f}},
        {"force, 2 kg", 2.0f, ForceMode2D::Force, {10.0f / 2.0f * h, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o =
            box(c.name, {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, [&](SceneObject& b) {
                auto* rb = b.getComponent<Rigidbody2D>();
                rb->gravityScale = 0.0f;
                rb->mass = c.mass;
            });
        Rigidbody2D* rb = o->getComponent<Rigidbody2D>();
        rb->AddForce({10.0f, 0.0f}, c.mode);
        frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity.x, 1e-4f);
        // Off-centre pushes also turn it.
        rb->AddForceAtPosition({0.0f, 1.0f}, rb->worldCenterOfMass() + glm::vec2(0.5f, 0.0f),
                               ForceMode2D::Impulse);
        // Pushing up at a point right of the centre turns the body counterclockwise, which is
        // positive. It is read without a frame in between, as an impulse acts immediately.
        EXPECT_GT(rb->angularVelocity(), 0.0f);
        // Clears the spin from the push, so the torque is measured from rest.
        rb->setAngularVelocity(0.0f);
        rb->AddTorque(1.0f, ForceMode2D::Impulse);
        // The impulse over the inertia gives radians per second, while the component reports
        // degrees. With an inertia of 1/6 this is 6 rad/s, or about 343.8 degrees per second.
        EXPECT_NEAR(rb->angularVelocity(), glm::degrees(1.0f / rb->inertia()), 1e-2f);
        world.destroy(o);
        frames(1);
    }
}

TEST_F(Components2D, SleepAndWakeUp) {
    SceneObject* o = box("Crate", {0.0f, 5.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = o->getComponent<Rigidbody2D>();
    rb->Sleep();
    frames(20);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_FLOAT_EQ(xy(o).y, 5.0f) << "asleep in mid-air";
    rb->WakeUp();
    frames(20);
    // 20 frames of free fall cover about 0.82 m, so the crate should be near 4.18.
    EXPECT_LT(xy(o).y, 4.5f);
}

// Bounds stand in for the shape's real size. A circle cannot become an ellipse, so it takes the
// larger axis: 2 * 0.5 * 3 = 3 on both sides. The edge has no height, which the bounds must show
// without padding.
TEST_F(Components2D, ShapesScaleWithTheObject) {
    struct Case {
        const char* name;
        glm::vec3 scale;
        std::function<void(SceneObject&)> add;
        glm::vec2 expectedSize; // of the world bounds
    };
    const Case cases[] = {
        {"box",
         {2.0f, 3.0f, 1.0f},
         [](SceneObject& o) {
             o.addComponent<BoxCollider2D>()->size = {1.0f, 1.0f};
         },
         {2.0f, 3.0f}},
        {"circle by the larger axis",
         {1.0f, 3.0f, 1.0f},
         [](SceneObject& o) { o.addComponent<CircleCollider2D>()->radius = 0.5f; },
         {3.0f, 3.0f}},
        {"polygon",
         {2.0f, 0.5f, 1.0f},
         [](SceneObject& o) {
             o.addComponent<PolygonCollider2D>()->points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
         },
         {4.0f, 1.0f}},
        {"edge",
         {3.0f, 1.0f, 1.0f},
         [](SceneObject& o) {
             o.addComponent<EdgeCollider2D>()->points = {{0, 0}, {1, 0}};
         },
         {3.0f, 0.0f}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = make(c.name, {x, 0.0f}, [&](SceneObject& s) {
            s.transform().setLocalScale(c.scale);
            c.add(s);
        });
        // The objects stay in the scene, so each gets its own place, well clear of the widest one
        // after doubling, 8 m.
        x += 20.0f;
        Collider2D* collider = o->getComponent<Collider2D>();
        // Read before any frame has run, so the shape has to be built with the right scale from
        // the start.
        Aabb2D b = collider->bounds();
        EXPECT_NEAR(b.max.x - b.min.x, c.expectedSize.x, 1e-3f);
        EXPECT_NEAR(b.max.y - b.min.y, c.expectedSize.y, 1e-3f);
        // A new scale at run time reaches the shape at the next step.
        o->transform().setLocalScale(c.scale * 2.0f);
        frames(1);
        b = collider->bounds();
        EXPECT_NEAR(b.max.x - b.min.x, c.expectedSize.x * 2.0f, 1e-3f);
        EXPECT_NEAR(b.max.y - b.min.y, c.expectedSize.y * 2.0f, 1e-3f);
    }
}

// The arm has no Rigidbody2D of its own, so its collider joins the body of its parent. Its box is
// 2 x 0.5 once scaled, and a quarter turn swaps that to 0.5 x 2.
TEST_F(Components2D, ChildCollidersMoveWithTheBodyWhereTheySit) {
    SceneObject* body = box("Body", {0.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic, [](SceneObject& o) {
        auto* rb = o.getComponent<Rigidbody2D>();
        rb->gravityScale = 0.0f;
        rb->angularDrag = 0.0f;
    });
    SceneObject* arm = make(
        "Arm", {2.0f, 0.0f},
        [](SceneObject& o) {
            o.transform().setLocalScale({2.0f, 1.0f, 1.0f});
            o.addComponent<BoxCollider2D>()->size = {1.0f, 0.5f};
        },
        body);
    Collider2D* armCollider = arm->getComponent<Collider2D>();
    Rigidbody2D* rb = body->getComponent<Rigidbody2D>();
    ASSERT_EQ(armCollider->attachedRigidbody(), rb);
    // The body's own box and the arm.
    EXPECT_EQ(rb->attachedColliderCount(), 2);
    rb->setAngularVelocity(90.0f);
    frames(50);
    ASSERT_NEAR(rb->rotation(), 90.0f, 0.01f);
    // A quarter turn later the arm stands up, where its transform is.
    Aabb2D b = armCollider->bounds();
    // Compared with the arm's transform and not with fixed numbers, because a free body turns
    // about its centre of mass. The arm shifts that centre away from the origin, so the body's own
    // position moves as well.
    glm::vec2 centre = (b.min + b.max) * 0.5f;
    EXPECT_NEAR(centre.x, xy(arm).x, 1e-3f);
    EXPECT_NEAR(centre.y, xy(arm).y, 1e-3f);
    EXPECT_NEAR(glm::distance(xy(arm), xy(body)), 2.0f, 1e-3f);
    EXPECT_NEAR(b.max.x - b.min.x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.max.y - b.min.y, 2.0f, 1e-3f);

    // A script sliding the child along its parent reshapes the body's collider.
    rb->setAngularVelocity(0.0f);
    arm->transform().setLocalPosition({3.0f, 0.0f, 0.0f});
    frames(1);
    b = armCollider->bounds();
    centre = (b.min + b.max) * 0.5f;
    EXPECT_NEAR(glm::distance(centre, xy(body)), 3.0f, 1e-3f);
    EXPECT_NEAR(centre.x, xy(arm).x, 1e-3f);
}

// Follows one collider through its changes of owner. The owner changes as soon as a body is added,
// disabled or enabled, but a destroyed one keeps it until the frame ends.
TEST_F(Components2D, BodiesTakeOverAndHandBackTheirColliders) {
    // A collider alone is static; a body added later takes it; removing the body hands it back.
    SceneObject* o = make("Thing", {0.0f, 5.0f}, [](SceneObject& s) { s.addComponent<BoxCollider2D>(); });
    Collider2D* collider = o->getComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    frames(10);
    EXPECT_FLOAT_EQ(xy(o).y, 5.0f);

    // The new body takes the collider at once, before any frame runs.
    Rigidbody2D* rb = o->addComponent<Rigidbody2D>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    frames(10);
    EXPECT_LT(xy(o).y, 5.0f) << "falls now";

    world.destroy(rb);
    frames(1); // the body goes at the end of the frame
    // Taken after the frame in which the body goes, so a last bit of falling does not count
    // against the static check.
    const float y = xy(o).y;
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->isInWorld());
    frames(10);
    EXPECT_FLOAT_EQ(xy(o).y, y) << "static again, where it stopped";
    EXPECT_EQ(nameOf(Physics2D::OverlapPoint({0.0f, y})), "Thing");

    // Switched off, the body stops and its colliders go static; switched on, it takes them back.
    rb = o->addComponent<Rigidbody2D>();
    rb->setEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    rb->setEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    // After the handovers a single body is left in the backend, so none of the earlier owners has
    // stayed behind.
    EXPECT_EQ(physics().backend().bodyCount(), 1u);
}

// Changes the settings of one running body in turn and checks the effect of each on its motion or
// on queries.
TEST_F(Components2D, BodySettingsReachTheWorld) {
    SceneObject* o = box("Crate", {0.0f, 10.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = o->getComponent<Rigidbody2D>();
    rb->setGravityScale(0.0f);
    rb->setVelocity({2.0f, 0.0f});
    frames(10);
    // Only the height is checked here, as the body is drifting right at 2 m/s without gravity.
    EXPECT_NEAR(xy(o).y, 10.0f, 1e-5f);
    rb->setSimulated(false);
    const glm::vec2 held = xy(o);
    frames(10);
    EXPECT_EQ(xy(o), held) << "not simulated: stays put";
    EXPECT_EQ(Physics2D::OverlapPoint(held), nullptr) << "and queries do not see it";
    rb->setSimulated(true);
    // Set before the next frame, so the body has no chance to drift from the held place. It was
    // still given a velocity earlier, which a static body must ignore.
    rb->setBodyType(RigidbodyType2D::Static);
    frames(10);
    EXPECT_EQ(xy(o), held);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    // The scale was set to 0 above, so going back to dynamic would not be enough to make it fall.
    rb->setGravityScale(1.0f);
    frames(10);
    EXPECT_LT(xy(o).y, held.y);
}
