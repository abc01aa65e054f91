// The bomb level timer: its text, the warnings of the last 20 and 10 seconds, the ticks of the
// last five, time running out, and the warning sound after a pause.

#include "mission_fixture.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "game/mission/number_format.h"
#include "game/shell/mm_stats_holder.h"

#include <gtest/gtest.h>

using missiontest::MissionLevel;

namespace {

// The level on a bomb timer with `left` seconds; frames of `dt` seconds drive it (0: the
// timer is read without moving).
struct TimerLevel {
    MissionLevel m;
    explicit TimerLevel(float left) : m({.mode = 0}) {
        game::MMStatsHolder::Instance->selectedMode = 2; // the counters of a bomb level, without its set-up
        m.gm().times = left;
        m.gm().startTime = true;
    }
    // One frame of dt seconds with the level layout's per-frame timer call.
    void frame(double dt) {
        m.s.frame(dt, dt);
        m.gm().UpdateTimer();
    }
    std::string text() const { return m.hud("HUD/BombTimer/Time").getComponent<eng::Text>()->text; }
    bool warning() const { return m.hud("HUD/TimeRunningOut").activeSelf(); }
    bool lastWarning() const { return m.hud("HUD/TimeRunningOut2").activeSelf(); }
    eng::AudioSource& warningSound() const {
        return *m.hud("HUD/TimeRunningOut").getComponent<eng::AudioSource>();
    }
};

} // namespace

TEST(MissionTimer, CountdownText) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (Case c : {Case{600.f, "10:00"}, Case{125.2f, "02:05"}, Case{20.f, "00:20"}, Case{19.9f, "00:20"},
                   Case{19.4f, "00:19"}, Case{9.5f, "00:10"}, Case{0.4f, "00:00"},
                   // A remainder that rounds to 60 carries into the minutes.
                   Case{59.7f, "01:00"}, Case{119.6f, "02:00"}})
        EXPECT_EQ(game::formatCountdown(c.seconds), c.text) << c.seconds;
}

TEST(MissionTimer, WarningStartsBelowTwentySeconds) {
    TimerLevel t(20.f);
    t.frame(0.0);
    EXPECT_EQ(t.text(), "00:20");
    EXPECT_FALSE(t.warning()) << "20.0 s left: no warning yet";
    auto* pulse = t.m.hud("HUD/BombTimer/Time").getComponent<eng::Animator>();
    EXPECT_FALSE(pulse->enabled());

    t.m.gm().times = 19.9f;
    t.frame(0.0);
    EXPECT_EQ(t.text(), "00:20") << "seconds round to the nearest";
    EXPECT_TRUE(t.warning());
    EXPECT_TRUE(pulse->enabled()) << "the timer text throbs";
    EXPECT_TRUE(t.warningSound().isPlaying());
    EXPECT_FALSE(t.lastWarning());

    t.m.gm().times = 10.05f;
    t.frame(0.1);
    EXPECT_TRUE(t.lastWarning()) << "under 10 s the second warning shows";
    EXPECT_FALSE(t.warningSound().isPlaying()) << "and the first one's sound stops";
}

TEST(MissionTimer, OneTickForEachOfTheLastFiveSecondsHighestFirst) {
    TimerLevel t(5.2f);
    t.frame(0.0);
    EXPECT_EQ(t.m.effectsPlayed(), 0);
    t.frame(0.25); // 4.95 s: below 5
    EXPECT_EQ(t.m.effectsPlayed(), 1);
    t.frame(0.25);
    EXPECT_EQ(t.m.effectsPlayed(), 0) << "each threshold ticks once";
    // A hitch takes the time left past 4, 3 and 2 at once: one tick a frame, highest first.
    t.m.gm().times = 1.7f;
    for (int threshold : {4, 3, 2}) {
        t.frame(0.0);
        EXPECT_EQ(t.m.effectsPlayed(), 1) << threshold;
    }
    t.frame(0.0);
    EXPECT_EQ(t.m.effectsPlayed(), 0) << "1 is not passed yet";
    t.frame(0.25);
    t.frame(0.25);
    EXPECT_EQ(t.m.effectsPlayed(), 0);
    t.frame(0.25); // 0.95 s
    EXPECT_EQ(t.m.effectsPlayed(), 1);
    t.frame(0.25);
    EXPECT_EQ(t.m.effectsPlayed(), 0);
}

TEST(MissionTimer, TimeUpWithEveryBombDefusedFailsAfterTwoSecondsWithoutABlast) {
    TimerLevel t(0.3f);
    t.m.gm().totalBombInLevel = 2;
    t.m.gm().totalBombDiffused = 2;
    t.frame(0.32);
    EXPECT_TRUE(t.m.gm().timesUp);
    EXPECT_FALSE(t.m.gm().startTime);
    EXPECT_EQ(t.m.hud("HUD/TimeRunningOut/Text").getComponent<eng::Text>()->text, "TIME IS UP");
    EXPECT_FALSE(t.m.s.object("Explosion").activeSelf());
    t.m.s.stepReal(110); // 1.83 s of real time
    EXPECT_FALSE(t.m.screenShown(game::kScreenFailed));
    t.m.s.stepReal(12);
    EXPECT_TRUE(t.m.screenShown(game::kScreenFailed));
    const double frozenAt = t.m.s.clock().time();
    t.frame(0.3);
    EXPECT_TRUE(t.m.gm().timesUp) << "time up stays for the rest of the level";
    EXPECT_NEAR(t.m.s.clock().time(), frozenAt, 1e-4) << "game time is frozen behind the screen";
}

TEST(MissionTimer, TimeUpWithBombsLeftBlowsTheLevelUp) {
    TimerLevel t(0.3f);
    t.m.gm().totalBombInLevel = 2;
    t.m.gm().totalBombDiffused = 1;
    t.frame(0.32);
    EXPECT_TRUE(t.m.s.object("Explosion").activeSelf());
    EXPECT_FALSE(t.m.s.object("Player/Head/MainCamera").activeSelf())
        << "the player's view is switched off for the blast";
    EXPECT_FALSE(t.m.shown("HUD")) << "the play interface goes";
    EXPECT_FALSE(t.m.hud("HUD/TimeRunningOut").activeSelf());
    t.m.s.step(80); // 1.33 s
    EXPECT_FALSE(t.m.screenShown(game::kScreenFailed));
    t.m.s.step(12); // past the blast's 1.5 s delay
    EXPECT_TRUE(t.m.screenShown(game::kScreenFailed));
}

TEST(MissionTimer, ResumingAPausedBombLevelRestartsTheWarningAtItsPitch) {
    struct Case {
        float left;
        bool sounds;
        float pitch;
    };
    for (Case c : {Case{15.f, true, 1.f}, Case{5.f, true, 1.7f}, Case{25.f, false, 1.f}}) {
        SCOPED_TRACE(c.left);
        TimerLevel t(c.left);
        t.frame(0.0);
        t.m.tap("HUD/Pause");
        ASSERT_TRUE(t.m.screenShown(game::kScreenPause));
        EXPECT_FALSE(t.warningSound().isPlaying()) << "pausing stops the warning";
        t.m.tap("Screens/Pause/Panel/Actions/Resume");
        EXPECT_EQ(t.warning(), c.sounds);
        EXPECT_EQ(t.warningSound().isPlaying(), c.sounds);
        EXPECT_FLOAT_EQ(t.warningSound().pitch, c.pitch);
    }
}
