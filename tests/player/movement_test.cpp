// Walking, running, crouching and jumping of the player's body on real physics.

#include "player_fixture.h"

#include "engine/render/camera_component.h"

using playertest::horizontalDistance;
using playertest::PlayerWorld;

// Crouching wins over running: with both held the speed is 1 and the running flag stays off.
TEST(PlayerMovement, GroundSpeedsByStance) {
    struct Case {
        const char* what;
        bool run, crouch;
        float speed;
    } cases[] = {
        {"walking", false, false, 4.f},
        {"running", true, false, 8.f},
        {"crouched", false, true, 1.f},
        {"crouched with run held", true, true, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerWorld w;
        w.floor();
        w.spawn({0, 0, 0}, 20);
        if (c.crouch) w.press("Crouch");
        EXPECT_EQ(w.pc->crouching, c.crouch);
        w.axis("Vertical", 1.f);
        w.hold("Run1", c.run);
        // Half a second to get up to speed, so the start of the walk is not measured.
        w.s.step(30);
        const glm::vec3 start = w.feet();
        // 60 frames are one second, so the distance in metres equals the speed in metres per
        // second.
        w.s.step(60);
        EXPECT_NEAR(horizontalDistance(start, w.feet()), c.speed, 0.05f);
        EXPECT_FLOAT_EQ(w.pc->speed, c.speed);
        EXPECT_EQ(w.pc->running, c.run && !c.crouch);
        // The horizontal distance has no direction, so the z check adds that the whole way went
        // forward.
        EXPECT_NEAR(w.feet().z - start.z, c.speed, 0.05f) << "straight ahead";
    }
}

TEST(PlayerMovement, RunWithTheStickCentredWalksOneFrameThenRuns) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 20);
    w.hold("Run1");
    // The run check looks at the forward speed reached so far, which is zero on this frame. The
    // walk it starts, at 4, lets the next frame run.
    w.s.step();
    EXPECT_FLOAT_EQ(w.pc->moveDirection.z, 4.f) << "forward speed was still below 0.5";
    EXPECT_FALSE(w.pc->running);
    w.s.step();
    EXPECT_FLOAT_EQ(w.pc->moveDirection.z, 8.f);
    EXPECT_TRUE(w.pc->running);
}

TEST(PlayerMovement, CrouchingLowersTheCapsuleAndTheEyes) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 20);
    eng::Transform& eye = w.s.object("playerController/Head/MainCamera").transform();
    EXPECT_NEAR(eye.localPosition().y, 1.75f, 1e-3f);
    w.press("Crouch");
    EXPECT_TRUE(w.pc->crouching);
    EXPECT_FLOAT_EQ(w.body->height, 1.f);
    // The centre is at half the new height, so the shorter capsule still spans 0 to 1 m and the
    // feet stay on the floor.
    EXPECT_EQ(w.body->center, glm::vec3(0, 0.5f, 0));
    EXPECT_FALSE(w.pc->canclimb);
    w.s.step(120);
    EXPECT_NEAR(eye.localPosition().y, 0.9f, 0.01f) << "the eye eases down to the low position";
    w.press("Crouch");
    EXPECT_FALSE(w.pc->crouching);
    EXPECT_FLOAT_EQ(w.body->height, 2.f);
    w.s.step(120);
    EXPECT_NEAR(eye.localPosition().y, 1.75f, 0.01f);
}

TEST(PlayerMovement, NoStandingUpUnderALowCeilingNorCrouchingThere) {
    PlayerWorld w;
    w.floor();
    // The slab covers z = 3 to 7. The crouched capsule of 1 m passes under it, the standing one of
    // 2 m does not.
    w.solid("Ceiling", {0, 1.6f, 5}, {4, 0.2f, 4}); // underside at 1.5 m, within the 2.2 m headroom
    w.spawn({0, 0, 0}, 20);
    w.press("Crouch");
    ASSERT_TRUE(w.pc->crouching);
    w.axis("Vertical", 1.f);
    // Crouched, the body makes 1 m/s, so 5 m take about 300 frames. The limit of 600 leaves room
    // to spare.
    w.s.stepUntil([&] { return w.feet().z > 5.f; }, 600);
    w.axis("Vertical", 0.f);
    w.s.step(5);
    w.press("Crouch");
    EXPECT_TRUE(w.pc->crouching) << "the headroom ray hits the ceiling";
    // Shows that the refused press happened under the slab, which ends at z = 7.
    EXPECT_LT(w.feet().z, 6.f);

    // Out in the open again the same button stands the player up.
    w.axis("Vertical", 1.f);
    // Two metres beyond the slab's edge, so nothing is overhead any more.
    w.s.stepUntil([&] { return w.feet().z > 9.f; }, 900);
    w.axis("Vertical", 0.f);
    w.s.step(5);
    w.press("Crouch");
    EXPECT_FALSE(w.pc->crouching);
}

TEST(PlayerMovement, ACrouchRequestUnderAnythingWithinTheHeadroomIsIgnored) {
    PlayerWorld w;
    w.floor();
    // The gap of 2.1 m lies between the standing height of 2 m and the headroom of 2.2 m, so only
    // the headroom check can refuse the crouch.
    w.solid("Beam", {0, 2.2f, 0}, {4, 0.2f, 4}); // underside at 2.1 m: the standing body fits
    w.spawn({0, 0, 0}, 20);
    w.press("Crouch");
    EXPECT_FALSE(w.pc->crouching);
}

TEST(PlayerMovement, JumpingWhileCrouchedStandsUpWhenThereIsRoom) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 120); // past the first allowed jump time
    w.press("Crouch");
    ASSERT_TRUE(w.pc->crouching);
    w.hold("Jump");
    w.s.step(2);
    EXPECT_FALSE(w.pc->crouching);
    EXPECT_GT(w.feet().y, 0.f);
}

TEST(PlayerMovement, JumpsWithTheButtonHeldAreOneAndAHalfSecondsAfterEachLanding) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0});
    w.hold("Jump");
    std::vector<double> takeOffs, landings;
    bool wasGrounded = false;
    // 1/64 is exact in binary, so the summed clock times carry no rounding drift into the tight
    // bounds below.
    const double dt = 1.0 / 64.0;
    // Seven seconds hold about four jumps of 1.7 s each, and three are needed.
    for (int i = 0; i < 64 * 7; ++i) {
        w.s.step(1, dt);
        const bool grounded = w.body->isGrounded();
        if (wasGrounded && !grounded) takeOffs.push_back(w.s.clock().time());
        // The first frame is left out: wasGrounded starts as false there, which would record a
        // landing that never happened.
        if (!wasGrounded && grounded && i > 0) landings.push_back(w.s.clock().time());
        wasGrounded = grounded;
    }
    ASSERT_GE(takeOffs.size(), 3u);
    // The first jump waits for the starting gate (1.2 s) and 1.5 s after the first landing.
    EXPECT_GT(takeOffs[0], 1.5);
    // Starts at the second jump, since the first has the starting gate to wait for and is bounded
    // separately above.
    for (size_t i = 1; i < takeOffs.size(); ++i) {
        // The landing just before this take-off.
        double landed = 0;
        // Landings are stored in order of time, so the last match is the latest one before this
        // take-off.
        for (double l : landings)
            if (l < takeOffs[i]) landed = l;
        EXPECT_GE(takeOffs[i] - landed, 1.5 - 1e-6) << "jump " << i;
        // Three frames of slack for noticing the landing and leaving the ground.
        EXPECT_LE(takeOffs[i] - landed, 1.5 + 3 * dt) << "jump " << i;
    }
    // Each jump is a 2 m/s hop: up and down in about 0.2 s under 20 m/s^2.
    EXPECT_GT(takeOffs[1] - takeOffs[0], 1.6);
    // The hop lasts 2 * 2 / 20 = 0.2 s and the wait 1.5 s, so about 1.7 s separate two take-offs.
    EXPECT_LT(takeOffs[1] - takeOffs[0], 1.85);
}

TEST(PlayerMovement, WithTheInventoryOpenTheStickMovesNothingButGravityAndJumpsWork) {
    PlayerWorld w;
    w.floor();
    // Starts 3 m up, so that the fall itself shows gravity at work.
    w.spawn({0, 3, 0});
    w.press("Inventory"); // the carousel stops the body responding to the stick
    EXPECT_FALSE(w.pc->respondstoInput);
    w.axis("Vertical", 1.f);
    w.s.step(120);
    EXPECT_NEAR(w.feet().y, 0.f, 0.05f) << "gravity works";
    EXPECT_NEAR(horizontalDistance(w.feet(), {0, 0, 0}), 0.f, 1e-3f);
    w.hold("Jump");
    w.s.step(3);
    EXPECT_GT(w.feet().y, 0.02f);
    w.hold("Jump", false);
    w.axis("Vertical", 0.f);
    w.press("Inventory");
    EXPECT_TRUE(w.pc->respondstoInput) << "closed again";
}

TEST(PlayerMovement, WalkingFollowsTheCameraYaw) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 20);
    w.rig->transform().setEulerAngles({0, 90, 0});
    // The look component keeps a starting rotation of its own, so it is set along with the body.
    // Turning the body alone would leave the two facing different ways.
    w.look->originalRotation = w.rig->transform().localRotation();
    w.axis("Vertical", 1.f);
    w.s.step(60);
    // One second at 4 m/s is nearly 4 m. The half metre of slack covers the start.
    EXPECT_GT(w.feet().x, 3.5f) << "facing +X, forward walks along +X";
    EXPECT_NEAR(w.feet().z, 0.f, 0.05f);
}
