// Looking around: sensitivity, aiming, the pitch limit, pause and smoothing.

#include "player_fixture.h"

#include "engine/core/transform.h"
#include "game/mission/ui_manager_script.h"

using playertest::PlayerWorld;

namespace {

// Brings an Euler pitch from 0 to 360 into the range -180 to 180, so looking up by 70 degrees
// reads as -70 instead of 290.
float signedPitch(const eng::Transform& t) {
    float x = eng::Transform::toEuler(t.localRotation()).x;
    if (x > 180.f) x -= 360.f;
    return x;
}

// One frame of look input, then none.
void look(PlayerWorld& w, float x, float y) {
    w.axis("Mouse X", x);
    w.axis("Mouse Y", y);
    w.s.step();
    w.axis("Mouse X", 0.f);
    w.axis("Mouse Y", 0.f);
}

} // namespace

// One stored value feeds both axes: 3 at the hip and 1.5 while aiming.
TEST(PlayerLook, SensitivityFromTheStoreIsHalvedWhileAiming) {
    PlayerWorld w(3.f);
    w.floor();
    w.spawn({0, 0, 0}, 2);
    EXPECT_FLOAT_EQ(w.look->normalSens, 3.f);
    EXPECT_FLOAT_EQ(w.look->aimSens, 1.5f);
    EXPECT_FLOAT_EQ(w.pitch->aimSens, 1.5f);

    struct Case {
        bool aim;
        float perUnit;
    } cases[] = {{false, 3.f}, {true, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim ? "aiming" : "at the hip");
        w.hold("Aim", c.aim);
        // One frame for the aim state to take hold before the starting angles are read.
        w.s.step();
        const float yaw = w.look->rotationX, pitch = w.pitch->rotationY;
        look(w, 2.f, 2.f);
        EXPECT_FLOAT_EQ(w.look->sensitivityX, c.perUnit);
        // Two units of input turn 2 * 3 = 6 degrees at the hip and 2 * 1.5 = 3 while aiming.
        EXPECT_FLOAT_EQ(w.look->rotationX - yaw, 2.f * c.perUnit);
        // Not aiming, the idle sway adds a hundredth of a degree at most.
        EXPECT_NEAR(w.pitch->rotationY - pitch, 2.f * c.perUnit, c.aim ? 1e-5f : 0.0101f);
        EXPECT_FLOAT_EQ(w.pitch->idleSway, c.aim ? 0.f : 0.01f);
    }
}

TEST(PlayerLook, PitchNeverPassesSeventyDegrees) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    eng::Transform& eye = w.s.object("playerController/Head/MainCamera").transform();
    for (float direction : {1.f, -1.f}) {
        SCOPED_TRACE(direction > 0 ? "up" : "down");
        // At the default sensitivity of 3 this asks for 45 degrees a frame, so the limit is
        // reached on the second frame or soon after when starting level.
        w.axis("Mouse Y", 15.f * direction);
        float extreme = 0.f;
        // Long enough for the idle sway to build up on top of the clamp.
        for (int i = 0; i < 600; ++i) {
            w.s.step();
            EXPECT_LE(std::fabs(w.pitch->rotationY), 70.f);
            // The eye's real rotation is tracked beside rotationY, because the sway could push the
            // transform past the limit while the stored angle stays within it.
            extreme = std::max(extreme, std::fabs(signedPitch(eye)));
        }
        EXPECT_FLOAT_EQ(w.pitch->rotationY, 70.f * direction);
        EXPECT_LE(extreme, 70.f + 1e-3f);
        EXPECT_NEAR(signedPitch(eye), -70.f * direction, 0.01f) << "positive rotationY looks up";
        // The sine of 70 degrees is about 0.94, so 0.9 confirms the direction without depending on
        // the last degree.
        EXPECT_GT(eye.forward().y * direction, 0.9f);
    }
}

TEST(PlayerLook, NothingTurnsWhileTheGameIsPaused) {
    PlayerWorld w;
    w.floor();
    auto& ui = w.s.createWith<game::UIManagerScript>("InLevelUI");
    w.spawn({0, 0, 0}, 2);
    ui.isGamePause = true; // the scene's single manager, found without a reference
    const glm::quat body = w.rig->transform().rotation();
    const float pitch = w.pitch->rotationY;
    look(w, 20.f, 20.f);
    w.s.step(10);
    EXPECT_FLOAT_EQ(w.look->rotationX, 0.f);
    EXPECT_FLOAT_EQ(w.pitch->rotationY, pitch) << "not even the idle sway";
    EXPECT_EQ(w.rig->transform().rotation(), body);
    ui.isGamePause = false;
    look(w, 20.f, 0.f);
    // 20 * 3 = 60 degrees. Had the paused input been stored up, this would read 120.
    EXPECT_FLOAT_EQ(w.look->rotationX, 60.f);

    // A manager named by the look components wins over the scene's first one.
    auto& other = w.s.createWith<game::UIManagerScript>("OtherUI");
    other.isGamePause = true;
    w.look->UIM = &other.object();
    look(w, 20.f, 0.f);
    // Still 60 although the first manager is running again: the named one is paused, and it
    // decides.
    EXPECT_FLOAT_EQ(w.look->rotationX, 60.f);
}

TEST(PlayerLook, TheBodyEasesTowardsTheWantedYaw) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    look(w, 30.f, 0.f); // wants 90 degrees
    const glm::vec3 f = w.rig->transform().forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // 12.5 / 60 is about 0.21, so the first frame covers roughly 19 of the 90 degrees. The bounds
    // rule out both a snap and a standstill.
    EXPECT_GT(yaw, 5.f);
    EXPECT_LT(yaw, 30.f) << "12.5 per second: about a fifth of the way in one frame";
    w.s.step(90);
    const glm::vec3 g = w.rig->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(g.x, g.z)), 90.f, 0.1f);
}

TEST(PlayerLook, YawWrapsPastAFullTurn) {
    // A full turn is taken off before the limits apply: 370 - 360 = 10, where a plain clamp would
    // give 360.
    EXPECT_FLOAT_EQ(game::playerrotate::ClampAngle(370.f, -360.f, 360.f), 10.f);
    EXPECT_FLOAT_EQ(game::playerrotate::ClampAngle(-370.f, -360.f, 360.f), -10.f);
    EXPECT_FLOAT_EQ(game::camerarotate::ClampAngle(80.f, -70.f, 70.f), 70.f);
    // -430 + 360 = -70, which is just on the lower limit.
    EXPECT_FLOAT_EQ(game::camerarotate::ClampAngle(-430.f, -70.f, 70.f), -70.f);
}
