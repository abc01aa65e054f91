// Ladder volumes and climbing.

#include "player_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "game/player/ladder.h"

using playertest::PlayerWorld;

namespace {

// The content ladder (4.2 m, rungs towards -Z of its object), placed at `at` and turned by yaw.
eng::SceneObject& ladderAt(PlayerWorld& w, glm::vec3 at, float yaw = 0.f) {
    eng::SceneObject& ladder = w.s.instantiate("player/Ladder");
    ladder.transform().setPosition(at);
    ladder.transform().setEulerAngles({0, yaw, 0});
    return ladder;
}

float yawOf(const eng::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

} // namespace

TEST(PlayerLadder, JumpingOntoALadderClimbsItFacingTheRungs) {
    PlayerWorld w;
    w.floor();
    // Rungs towards +Z of the world: the ladder object faces -Z, the way the player comes. It
    // stands against a 4 m tower.
    ladderAt(w, {0, 0, 5}, 180.f);
    w.solid("Tower", {0, 2, 7.4f}, {4, 4, 4});
    w.spawn({0, 0, 4.6f}, 120); // inside the volume, past the first jump gate
    w.rig->transform().setEulerAngles({0, -60, 0});
    w.look->originalRotation = w.rig->transform().localRotation();
    w.s.step();
    EXPECT_TRUE(w.pc->climbladder) << "standing in the volume";
    EXPECT_TRUE(w.body->isGrounded()) << "on the ground it walks, it does not climb";

    w.hold("Jump");
    w.s.step(2);
    w.hold("Jump", false);
    w.axis("Vertical", 1.f);
    const float startY = w.feet().y;
    w.s.step(30);
    EXPECT_TRUE(w.look->climbing);
    EXPECT_NEAR(w.feet().y - startY, 1.f, 0.15f) << "2 m/s up the ladder";
    EXPECT_NEAR(w.feet().x, 0.f, 0.05f) << "pulled onto the ladder line";
    EXPECT_NEAR(w.feet().z, 4.9f, 0.05f);
    EXPECT_NEAR(yawOf(w.rig->transform()), 0.f, 2.f) << "turned to face the rungs";
    EXPECT_FLOAT_EQ(w.look->rotationX, 0.f);
    EXPECT_FLOAT_EQ(w.pc->airTime, 0.f);
    auto* loop = w.s.object("playerController/MoveAudio").getComponent<eng::AudioSource>();
    EXPECT_EQ(loop->clip.get(), w.pc->climbloop.get());
    EXPECT_TRUE(loop->isPlaying());

    // With the stick centred the body hangs on the ladder: no gravity.
    w.axis("Vertical", 0.f);
    w.s.step();
    const float hangY = w.feet().y;
    w.s.step(60);
    EXPECT_NEAR(w.feet().y, hangY, 1e-3f);
    EXPECT_FALSE(loop->isPlaying());

    // Climbing on, the body leaves the top of the volume and the climb ends.
    w.axis("Vertical", 1.f);
    float highest = 0.f;
    w.s.stepUntil(
        [&] {
            highest = std::max(highest, w.feet().y);
            return !w.pc->climbladder;
        },
        300);
    EXPECT_FALSE(w.pc->climbladder);
    EXPECT_GT(highest, 4.2f);
    w.s.step(30); // forward onto the tower
    w.axis("Vertical", 0.f);
    w.s.step(30);
    EXPECT_FALSE(w.look->climbing);
    EXPECT_NEAR(w.feet().y, 4.f, 0.05f) << "standing on the tower";
    EXPECT_GT(w.feet().z, 5.4f);
    // After the ladder the yaw carries on from the ladder's facing.
    w.axis("Mouse X", 10.f);
    w.s.step();
    w.axis("Mouse X", 0.f);
    w.s.step(60);
    EXPECT_NEAR(yawOf(w.rig->transform()), 30.f, 1.f);
}

TEST(PlayerLadder, DownTheLadderWithTheStickBack) {
    PlayerWorld w;
    w.floor();
    ladderAt(w, {0, 0, 5}, 180.f);
    w.spawn({0, 3, 4.9f});
    w.axis("Vertical", -1.f);
    w.s.step(30);
    EXPECT_TRUE(w.pc->climbladder);
    EXPECT_NEAR(w.feet().y, 2.f, 0.15f) << "2 m/s down";
    w.s.step(90);
    EXPECT_NEAR(w.feet().y, 0.f, 0.05f) << "down to the ground, where walking takes over";
    EXPECT_FALSE(w.look->climbing);
}

TEST(PlayerLadder, ASlantedLadderPullsTowardsItsLineAtThePlayersHeight) {
    PlayerWorld w;
    auto& volume = w.s.create("Slanted");
    auto& bottom = w.s.create("Bottom", &volume);
    auto& top = w.s.create("Top", &volume);
    bottom.transform().setPosition({0, 0, 0});
    top.transform().setPosition({0, 4, 2}); // leans 2 m towards +Z over 4 m
    auto& ladder = w.s.add<game::Ladder>(volume);
    ladder.ladderBottom = &bottom;
    ladder.ladderTop = &top;
    w.spawn({5, 1, 5}); // placed by hand: no physics contact needed
    w.s.step();
    ladder.OnTriggerStay(*w.body);
    EXPECT_TRUE(ladder.test);
    EXPECT_TRUE(w.pc->climbladder);
    EXPECT_EQ(w.pc->climbdirection, glm::vec3(0, 4, 2));
    EXPECT_NEAR(w.pc->ladderposition.y, w.feet().y, 1e-5f);
    EXPECT_NEAR(w.pc->ladderposition.x, 0.f, 1e-5f);
    EXPECT_NEAR(w.pc->ladderposition.z, 2.f * w.feet().y / 4.f, 1e-4f) << "a quarter of the way up";
    ladder.OnTriggerExit(*w.body);
    EXPECT_FALSE(w.pc->climbladder);
    EXPECT_FALSE(ladder.test);
}

TEST(PlayerLadder, OnlyTheTaggedPlayerClimbs) {
    PlayerWorld w;
    w.floor();
    eng::SceneObject& ladder = ladderAt(w, {0, 0, 5}, 180.f);
    // A body that is not the player walks into the volume.
    auto& other = w.s.createWith<eng::CharacterController>("Crate");
    other.object().transform().setPosition({0, 0, 4.8f});
    w.spawn({20, 0, 0});
    w.s.step(5);
    EXPECT_FALSE(ladder.getComponent<game::Ladder>()->test);
    EXPECT_FALSE(w.pc->climbladder);
}

TEST(PlayerLadder, CrouchedOrReloadingTheBodyDoesNotClimb) {
    PlayerWorld w;
    w.floor();
    ladderAt(w, {0, 0, 5}, 180.f);
    w.spawn({0, 2, 4.9f});
    w.pc->canclimb = false; // what a reload does
    w.s.step(60);
    EXPECT_NEAR(w.feet().y, 0.f, 0.05f) << "falls instead of hanging on";
    EXPECT_TRUE(w.pc->climbladder);
}
