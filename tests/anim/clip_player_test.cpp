// The clip player on a live tree: what it writes (transform channels, reflected fields, active
// flags), how it plays (once, looped, speed, real time, crossfades, activation) and when its
// events fire.

#include "anim_test_util.h"

#include <cmath>

namespace eng::test {
namespace {

class ClipPlayerTest : public AnimWorld {
protected:
    // A root "Root" with a child "Panel" holding a Swatch, and a player on the root with clip.
    ClipPlayer* player(const std::shared_ptr<AnimationClip>& c) {
        // The root stays inactive until the child, the Swatch and the clip are in place, so the
        // player is first enabled on a complete tree. No default clip is set, so nothing plays
        // until the test calls play().
        root_ = make("Root", nullptr, false);
        panel_ = make("Panel", root_);
        swatch_ = panel_->addComponent<Swatch>();
        ClipPlayer* p = root_->addComponent<ClipPlayer>();
        p->addClip(c);
        root_->setActive(true);
        return p;
    }
    SceneObject* root_ = nullptr;
    SceneObject* panel_ = nullptr;
    Swatch* swatch_ = nullptr;
};

TEST_F(ClipPlayerTest, DrivesReflectedFieldsOfAChildThroughTheirChannels) {
    ClipPlayer* p = player(clip(R"({ "length": 1, "curves": [
        { "target": "Panel:Swatch.tint", "channel": "a", "keys": [[0, 0], [1, 1]] },
        { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 0.5]] },
        { "target": "Panel:Swatch.count", "keys": [[0, 0], [1, 10]] },
        { "target": "Panel:Swatch.lit", "keys": [[0, 0], [0.5, 1]] },
        { "target": "Panel:Swatch.offset", "keys": [[0, [0, 0, 0]], [1, [2, 4, 6]]] } ] })",
                                "bar"));
    swatch_->tint = Color{0.3f, 0.4f, 0.5f, 1.f};
    ASSERT_TRUE(p->play("bar"));
    for (int frame = 1; frame <= 8; ++frame) {
        frames(1);
        const float t = static_cast<float>(frame * kStep);
        SCOPED_TRACE("t=" + std::to_string(t));
        EXPECT_FLOAT_EQ(swatch_->tint.a, t);
        EXPECT_FLOAT_EQ(swatch_->tint.r, 0.3f) << "channels without a curve keep their value";
        EXPECT_FLOAT_EQ(swatch_->fill, t * 0.5f);
        // An int field takes the rounded curve value, halves going away from zero as std::lround
        // does: at t = 0.25 the curve gives 2.5 and count becomes 3; at t = 0.125, 1.25 gives 1.
        EXPECT_EQ(swatch_->count, static_cast<int>(std::lround(10 * t)));
        EXPECT_EQ(swatch_->lit, t >= 0.5f);
        EXPECT_FLOAT_EQ(swatch_->offset.y, 4 * t);
    }
}

TEST_F(ClipPlayerTest, DrivesTransformChannelsAndLeavesTheOthers) {
    ClipPlayer* p = player(clip(R"({ "length": 1, "curves": [
        { "target": "Panel:localPosition.x", "keys": [[0, 0], [1, 8]] },
        { "target": "Panel:localRotation.y", "keys": [[0, 0], [1, 80]] },
        { "target": "localScale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]] },
        { "target": "Panel/Knob:localScale.y", "keys": [[0, 0], [1, 4]] } ] })",
                                "move"));
    SceneObject* knob = make("Knob", panel_, false); // inactive children are animated too
    panel_->transform().setLocalPosition({0, 5, 7});
    p->play("move");
    // A quarter of the way: x is 8 / 4, the angle 80 / 4, the root's scale 1 + 2 / 4 and the
    // knob's 4 / 4.
    frames(2); // t = 0.25
    EXPECT_FLOAT_EQ(panel_->transform().localPosition().x, 2.f);
    EXPECT_FLOAT_EQ(panel_->transform().localPosition().y, 5.f);
    EXPECT_FLOAT_EQ(panel_->transform().localPosition().z, 7.f);
    EXPECT_NEAR(panel_->transform().localEulerAngles().y, 20.f, 1e-3f);
    EXPECT_NEAR(root_->transform().localScale().z, 1.5f, 1e-6f);
    EXPECT_FLOAT_EQ(knob->transform().localScale().y, 1.f);
    frames(6); // the end
    EXPECT_NEAR(panel_->transform().localEulerAngles().y, 80.f, 1e-3f);
    // x is 8 in the panel's local space; the root sits at the origin with scale 3 by now, so the
    // world position is 24.
    EXPECT_NEAR(panel_->transform().position().x, 24.f, 1e-3f) << "the child inherits the root's scale of 3";
}

TEST_F(ClipPlayerTest, DrivesAChildsActiveFlag) {
    ClipPlayer* p = player(clip(R"({ "length": 0.75, "curves": [
        { "target": "Panel:active", "keys": [[0, 1], [0.25, 0], [0.5, 1]] } ] })",
                                "blink"));
    p->play("blink");
    // Frame n shows time n * 0.125. Each key holds its value until the next one, so the flag drops
    // at 0.25 on the second frame, stays down at 0.375 and returns at 0.5 on the fourth.
    const bool expected[] = {true, false, false, true, true, true};
    for (bool active : expected) {
        frames(1);
        EXPECT_EQ(panel_->activeSelf(), active) << "t=" << p->time();
    }
    EXPECT_TRUE(swatch_->isActiveAndEnabled()) << "its components were re-enabled with it";
}

TEST_F(ClipPlayerTest, OnceClipStopsAtItsEndWithTheEndPose) {
    ClipPlayer* p = player(
        clip(R"({ "length": 1, "curves": [ { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })",
             "fill"));
    p->play("fill");
    frames(7);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->isPlaying("fill"));
    EXPECT_FALSE(p->isPlaying("other"));
    // The eighth frame reaches 1.0. The player writes the end pose and stops within the same
    // frame, so no extra frame is needed.
    frames(1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FLOAT_EQ(swatch_->fill, 1.f);
    // Differs from the end pose, so a write in the next three frames would show. The time stays at
    // the clip's end instead of going back to 0.
    swatch_->fill = 0.25f;
    frames(3);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.25f) << "a stopped player writes nothing";
    EXPECT_DOUBLE_EQ(p->time(), 1.0);
}

TEST_F(ClipPlayerTest, LoopingClipWrapsAndPlaysOn) {
    ClipPlayer* p = player(clip(R"({ "length": 1, "loop": true, "curves": [
        { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })",
                                "pulse"));
    p->play("pulse");
    frames(10);
    EXPECT_TRUE(p->isPlaying());
    // time() runs on over the loops; only the sampling wraps, so 1.25 is read at 0.25 of the clip.
    EXPECT_DOUBLE_EQ(p->time(), 1.25);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.25f);
    // The per-play wrap overrides the clip's own.
    p->play("pulse", ClipPlayer::Wrap::Once);
    // play() starts over at 0, also for a clip already playing, so eight frames reach the end.
    frames(8);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ClipPlayerTest, SpeedScalesTheDuration) {
    struct Case {
        float speed;
        // Each frame advances the clip by 0.125 * speed: at speed 2 three frames give 0.75 and the
        // fourth ends it; at 0.5 fifteen give 0.9375 and the sixteenth ends it. The speeds are
        // powers of two, so these sums stay exact.
        int framesPlaying; // frames of 1/8 s before the 1 s clip ends
    } cases[] = {{1.f, 7}, {2.f, 3}, {0.5f, 15}, {4.f, 1}};
    ClipPlayer* p = player(
        clip(R"({ "length": 1, "curves": [ { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })",
             "fill"));
    for (const Case& c : cases) {
        p->speed = c.speed;
        p->play("fill");
        frames(c.framesPlaying);
        EXPECT_TRUE(p->isPlaying()) << "speed " << c.speed;
        frames(1);
        EXPECT_FALSE(p->isPlaying()) << "speed " << c.speed;
    }
    // length() is the clip's own second, though speed is still 4 from the last case; an unknown
    // name gives 0.
    EXPECT_FLOAT_EQ(p->length("fill"), 1.f);
    EXPECT_FLOAT_EQ(p->length("none"), 0.f);
}

struct EventCase {
    const char* what;
    bool loop;
    float speed;
    int frames;
    std::vector<std::string> expected; // calls with the frame number they came in
};

class ClipPlayerEvents : public ClipPlayerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipPlayerEvents, FireAtTheirTimesOncePerPass) {
    const EventCase& c = GetParam();
    world.clock().setMaximumDeltaTime(10.f);
    ClipPlayer* p = player(clip(std::string(R"({ "length": 1, "loop": )") + (c.loop ? "true" : "false") + R"(,
        "events": [ { "time": 0.5, "function": "Ping" }, { "time": 1, "function": "Hit", "argument": 7 },
                    { "time": 0, "function": "Say", "argument": "go" } ] })",
                                "ev"));
    // The Swatch is on the child; events go to the animated object itself.
    Swatch* own = root_->addComponent<Swatch>();
    p->speed = c.speed;
    p->play("ev");
    frames(c.frames);
    // The calls are compared in order as well. The text lists the event at time 0 last, yet it has
    // to fire first.
    EXPECT_EQ(own->calls, c.expected) << c.what;
    EXPECT_TRUE(swatch_->calls.empty()) << "the child is not the receiver";
}

// Frames count from 1; the first animated frame covers play time 0 .. 1/8 s.
using S = std::vector<std::string>;
// At speed 3 a frame covers 0.375: the second one passes 0.5 on its way to 0.75, the third passes
// the end. At speed 16 a frame covers 2.0, two whole passes. When a loop ends exactly on a frame,
// both the event at 1 and the one at 0 of the next pass fire, which is why the looping rows finish
// with an extra "Say go".
INSTANTIATE_TEST_SUITE_P(
    Times, ClipPlayerEvents,
    ::testing::Values(EventCase{"frame by frame", false, 1.f, 12, S{"Say go", "Ping@4", "Hit 7@8"}},
                      EventCase{"one frame over the whole clip", false, 8.f, 3,
                                S{"Say go", "Ping@1", "Hit 7@1"}},
                      EventCase{"frames jumping over times", false, 3.f, 4, S{"Say go", "Ping@2", "Hit 7@3"}},
                      EventCase{"two loops", true, 1.f, 16,
                                S{"Say go", "Ping@4", "Hit 7@8", "Say go", "Ping@12", "Hit 7@16", "Say go"}},
                      EventCase{"two loops in one frame", true, 16.f, 1,
                                S{"Say go", "Ping@1", "Hit 7@1", "Say go", "Ping@1", "Hit 7@1", "Say go"}}));

TEST_F(ClipPlayerTest, RealTimePlayerAnimatesWhileTheGameIsFrozen) {
    const std::string text =
        R"({ "length": 1, "curves": [ { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })";
    ClipPlayer* menu = player(clip(text, "fill"));
    menu->updateMode = AnimationTimeMode::RealTime;
    SceneObject* other = make("Other");
    Swatch* otherSwatch = other->addComponent<Swatch>();
    ClipPlayer* game = other->addComponent<ClipPlayer>();
    game->addClip(clip(
        R"({ "length": 1, "curves": [ { "target": "Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })", "fill"));
    world.clock().setTimeScale(0.f);
    menu->play("fill");
    game->play("fill");
    frames(4);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.5f);
    EXPECT_FLOAT_EQ(otherSwatch->fill, 0.f);
    EXPECT_TRUE(game->isPlaying()) << "frozen, not stopped";
    world.clock().setTimeScale(1.f);
    frames(1);
    EXPECT_FLOAT_EQ(otherSwatch->fill, 0.125f) << "and it goes on from where it was";
}

TEST_F(ClipPlayerTest, CrossFadeBlendsFromWhatPlays) {
    ClipPlayer* p = player(clip(R"({ "length": 1, "loop": true, "curves": [
        { "target": "Panel:localPosition.x", "keys": [[0, 0]] },
        { "target": "Panel:localPosition.y", "keys": [[0, 3]] } ] })",
                                "left"));
    p->addClip(clip(R"({ "length": 1, "loop": true, "curves": [
        { "target": "Panel:localPosition.x", "keys": [[0, 10]] },
        { "target": "Panel:localPosition.z", "keys": [[0, 8]] } ] })",
                    "right"));
    p->play("left");
    // One frame of "left" has to run first, so that y already stands at 3 when the fade begins.
    frames(1);
    ASSERT_TRUE(p->crossFade("right", 0.5f));
    // Two frames of 0.125 s are half of the 0.5 s fade: x is the mean of 0 and 10, z the mean of
    // its starting 0 and 8, and y blends 3 with 3.
    frames(2);
    const Transform& t = panel_->transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 5.f) << "half way";
    EXPECT_FLOAT_EQ(t.localPosition().y, 3.f)
        << "only 'left' drives y: it blends with its value at the start";
    EXPECT_FLOAT_EQ(t.localPosition().z, 4.f) << "only 'right' drives z: from its value at the start (0)";
    frames(2);
    EXPECT_FLOAT_EQ(t.localPosition().x, 10.f);
    EXPECT_FLOAT_EQ(t.localPosition().z, 8.f);
    EXPECT_TRUE(p->isPlaying("right"));
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipOnEachActivation) {
    // Built by hand instead of through player(), because that would activate the root before the
    // default clip is set.
    root_ = make("Root", nullptr, false);
    panel_ = make("Panel", root_);
    swatch_ = panel_->addComponent<Swatch>();
    ClipPlayer* p = root_->addComponent<ClipPlayer>();
    auto fill =
        clip(R"({ "length": 1, "curves": [ { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })",
             "fill");
    p->defaultClip = AssetRef<AnimationClip>("", fill);
    frames(2);
    EXPECT_FALSE(p->isPlaying()) << "not active yet";
    root_->setActive(true);
    frames(2);
    EXPECT_TRUE(p->isPlaying("fill"));
    EXPECT_FLOAT_EQ(swatch_->fill, 0.25f);
    root_->setActive(false);
    frames(2);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.25f) << "inactive: holds still";
    root_->setActive(true);
    // One frame after restarting from 0 gives 0.125; carrying on would have given 0.375.
    frames(1);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.125f) << "started again";

    p->playAutomatically = false;
    root_->setActive(false);
    root_->setActive(true);
    // The clip stood at 0.125 when the object went off, so one more frame makes 0.25; a restart
    // would show 0.125 again.
    frames(1);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.25f) << "without playAutomatically it carries on";
}

TEST_F(ClipPlayerTest, DisabledPlayerHoldsStill) {
    ClipPlayer* p = player(
        clip(R"({ "length": 1, "curves": [ { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ] })",
             "fill"));
    p->play("fill");
    frames(1);
    p->setEnabled(false);
    frames(3);
    EXPECT_DOUBLE_EQ(p->time(), kStep);
    EXPECT_FLOAT_EQ(swatch_->fill, 0.125f);
    p->setEnabled(true);
    frames(1);
    EXPECT_DOUBLE_EQ(p->time(), 2 * kStep);
}

// Stops its object's player when called by an event.
class Stopper : public Component {
public:
    // Needs a ClipPlayer on the same object, as the result is used without a check. The player
    // calls this while it is going through its events, so stop() runs in the middle of that pass.
    void StopPlayer() { getComponent<ClipPlayer>()->stop(); }
    ENG_COMPONENT(Stopper, Component, ENG_OPS(StopPlayer))
};

TEST_F(ClipPlayerTest, AnEventThatStopsThePlayerEndsThePass) {
    // Allows the one-second frame below to reach the player whole. It covers all three events:
    // Ping at 0.25 runs, StopPlayer at 0.5 stops the player, and Hit at 0.75 is dropped although
    // the frame spans its time.
    world.clock().setMaximumDeltaTime(10.f);
    ClipPlayer* p = player(clip(R"({ "length": 1, "events": [
        { "time": 0.25, "function": "Ping" }, { "time": 0.5, "function": "StopPlayer" },
        { "time": 0.75, "function": "Hit", "argument": 1 } ] })",
                                "ev"));
    Swatch* own = root_->addComponent<Swatch>();
    root_->addComponent<Stopper>();
    p->play("ev");
    frames(1, 1.0);
    EXPECT_EQ(own->calls, S{"Ping@1"});
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ClipPlayerTest, LaterCreatedPlayerWritesLastWhateverTheEnableOrder) {
    SceneObject* o = make("Both", nullptr, false);
    Swatch* s = o->addComponent<Swatch>();
    ClipPlayer* first = o->addComponent<ClipPlayer>();
    ClipPlayer* second = o->addComponent<ClipPlayer>();
    first->addClip(
        clip(R"({ "length": 1, "loop": true, "curves": [ { "target": "Swatch.fill", "keys": [[0, 1]] } ] })",
             "one"));
    second->addClip(
        clip(R"({ "length": 1, "loop": true, "curves": [ { "target": "Swatch.fill", "keys": [[0, 2]] } ] })",
             "two"));
    // Enabling is done in the reverse of creation. If enabling decided the order, first would
    // write last and fill would be 1; with creation deciding, second's 2 remains.
    first->setEnabled(false);
    o->setActive(true); // second joins the system first
    first->setEnabled(true);
    first->play("one");
    second->play("two");
    frames(1);
    EXPECT_FLOAT_EQ(s->fill, 2.f);
}

TEST_F(ClipPlayerTest, TargetsDestroyedMeanwhileAreSkipped) {
    ClipPlayer* p = player(clip(R"({ "length": 1, "loop": true, "curves": [
        { "target": "Panel:localPosition.x", "keys": [[0, 0], [1, 1]] },
        { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] },
        { "target": "localPosition.y", "keys": [[0, 0], [1, 1]] } ] })",
                                "c"));
    p->play("c");
    frames(2);
    world.destroy(panel_);
    // panel_ and swatch_ must not be touched after the destroy. The curves on them fall away
    // quietly, while the root's y goes on to 4 * 0.125 = 0.5.
    frames(2);
    EXPECT_FLOAT_EQ(root_->transform().localPosition().y, 0.5f) << "the rest still plays";
    EXPECT_TRUE(log.errors.empty()) << log.allErrors();
}

TEST_F(ClipPlayerTest, UnknownClipNameIsAnErrorNamingObjectAndClip) {
    ClipPlayer* p = player(clip(R"({ "length": 1 })", "known"));
    EXPECT_FALSE(p->play("unknown"));
    EXPECT_NE(log.allErrors().find("ClipPlayer on 'Root': no clip 'unknown'"), std::string::npos)
        << log.allErrors();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ClipPlayerTest, CurvesMissingFromTheTreeAreSkippedWithOneErrorEach) {
    // Lid does not exist, and the Swatch sits on Panel, not on the root, so the first two curves
    // cannot be bound.
    ClipPlayer* p = player(clip(R"({ "length": 1, "curves": [
        { "target": "Lid:localPosition.x", "keys": [[0, 0], [1, 1]] },
        { "target": "Swatch.fill", "keys": [[0, 0], [1, 1]] },
        { "target": "Panel:Swatch.fill", "keys": [[0, 0], [1, 1]] } ],
        "events": [ { "time": 0.5, "function": "NoSuchOperation" } ] })",
                                "partial"));
    p->play("partial");
    frames(4);
    p->play("partial"); // bound once: no second report
    // The second run starts from 0 and reaches 0.5 again. That brings up the unknown event a
    // second time, but it is warned about just once, and fill ends at 0.5 rather than 1.
    frames(4);
    ASSERT_EQ(log.errors.size(), 2u) << log.allErrors();
    EXPECT_NE(log.errors[0].find(
                  "test:partial: curve \"Lid:localPosition.x\" cannot be bound: 'Root' has no child 'Lid'"),
              std::string::npos)
        << log.errors[0];
    EXPECT_NE(log.errors[1].find("curve \"Swatch.fill\" cannot be bound: 'Root' has no Swatch"),
              std::string::npos)
        << log.errors[1];
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("event 'NoSuchOperation'"), std::string::npos) << log.warnings[0];
    EXPECT_FLOAT_EQ(swatch_->fill, 0.5f) << "the curve that binds plays";
}

TEST_F(ClipPlayerTest, PlayAndStopAreCallableByName) {
    ClipPlayer* p = player(clip(R"({ "length": 1, "loop": true })", "idle"));
    EXPECT_TRUE(p->call("play", Value("idle")));
    EXPECT_TRUE(p->isPlaying("idle"));
    root_->sendMessage("stop");
    EXPECT_FALSE(p->isPlaying());
    root_->sendMessage("playOnce", Value("idle"));
    // The clip loops by itself, so it would still be playing after nine frames, 1.125 s, had
    // playOnce not overridden that.
    frames(9);
    EXPECT_FALSE(p->isPlaying()) << "played once";
}

} // namespace
} // namespace eng::test
