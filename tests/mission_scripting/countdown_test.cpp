// The start of the first gameplay scene: what the starter brings up per mode, and the countdown
// (its texts on real time, the bomb timer it starts, the interface it leaves per mode, its
// absence in capture the flag, the survival hand-over: start sound, voice-over text, the muted
// source coming back).

#include "mission_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/shell/sound_handler_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using missiontest::Entry;
using missiontest::MissionLevel;

constexpr const char* kCountdown = "Countdown";
constexpr const char* kText = "Countdown/Text";

// Reads the text component whether or not the countdown is shown, which the capture the flag test
// depends on.
std::string countdownText(MissionLevel& m) {
    return m.s.component<eng::Text>("InLevelUI/" + std::string(kText)).text;
}

// The source sits on the sound handler's second child. Without a handler instance the result is
// null, so the caller asserts on it before use.
eng::AudioSource* secondAudioSource() {
    game::SoundHandlerScript* shs = game::SoundHandlerScript::Insatnce.get();
    eng::Transform* second = shs ? shs->object().transform().child(1) : nullptr;
    return second ? second->object().getComponent<eng::AudioSource>() : nullptr;
}

TEST(GameStarter, brings_up_the_play_content_or_the_bomb_model_by_mode) {
    struct Case {
        int mode;
        bool gamePlay, bombModel;
    };
    // Mode 1 gets neither object and mode 2 gets the bomb model in place of the play content; the
    // other modes get the play content alone.
    const Case cases[] = {
        {0, true, false}, {1, false, false}, {2, false, true}, {3, true, false}, {4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        MissionLevel m(Entry{.mode = c.mode});
        EXPECT_EQ(m.s.object("GamePlay").activeSelf(), c.gamePlay);
        eng::SceneObject& bomb = m.s.object("Bomb Model");
        EXPECT_EQ(bomb.activeSelf(), c.bombModel);
        EXPECT_FLOAT_EQ(m.s.clock().timeScale(), 1.f);
        if (!c.bombModel) continue;
        // The spot may be any of the children, so a match with one is enough. With no spots at all
        // the flag stays false and the check fails.
        bool onASpot = false;
        for (eng::Transform* spot : m.s.object("Bomb Spots").transform().children())
            onASpot |= glm::distance(spot->position(), bomb.transform().position()) < 1e-4f;
        EXPECT_TRUE(onASpot) << "the bomb model stands on one of the environment's spots";
    }
}

TEST(Countdown, counts_down_on_real_time_and_starts_the_bomb_timer_as_go_goes) {
    MissionLevel m(Entry{.mode = 2});
    // Play slowed almost to a stop: the countdown must run through on real time.
    m.s.setTimeScale(0.01f);
    // Both clocks are noted so that the end of the test can show real time passing while game time
    // almost stands still.
    const double start = m.s.clock().realtimeSinceStartup();
    const double gameStart = m.s.clock().time();

    std::vector<std::string> shown;
    double threeAt = -1, startedAt = -1;
    // Looks at the state after each frame and stops once the bomb timer has started. The limit of
    // 360 frames is 6 s, comfortably beyond the expected 4.3 s.
    ASSERT_TRUE(m.s.stepUntil(
        [&] {
            const std::string t = countdownText(m);
            // Empty texts and repeats are dropped, which leaves one entry for each text shown
            // however many frames it stayed up.
            if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
            if (t == "3" && threeAt < 0) threeAt = m.s.clock().realtimeSinceStartup();
            if (m.gm().startTime && startedAt < 0) startedAt = m.s.clock().realtimeSinceStartup();
            return startedAt >= 0;
        },
        6 * 60));

    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "LET'S \nGO"}));
    // "3" comes 0.2 s after activation and the timer starts 4.1 s after it: 4.3 s in all.
    EXPECT_NEAR(startedAt - threeAt, 4.1, 2.0 / 60);
    EXPECT_NEAR(startedAt - start, 4.3, 3.0 / 60);
    // At a time scale of 0.01, the 4.3 s of real time are only about 0.043 s of game time. A
    // countdown run on game time would not have finished within the limit.
    EXPECT_LT(m.s.clock().time() - gameStart, 0.06) << "the game itself hardly moved";
    EXPECT_FALSE(m.shown(kCountdown)) << "the countdown object goes at the end";
    EXPECT_TRUE(m.shown("HUD/BombTimer"));
}

TEST(Countdown, leaves_the_play_interface_of_each_mode) {
    struct Case {
        int mode;
        bool levelPanel, enemyCounter;
        int bombTimer; // 1 shown, 0 hidden, -1 not the countdown's business
    };
    const Case cases[] = {
        {0, true, true, 0},    // Solo
        {1, false, false, -1}, // TDM
        {2, false, true, 1},   // Bomb Diffusal
        {4, false, true, 0},   // Survival
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        MissionLevel m(Entry{.mode = c.mode});
        // The countdown ends at 4.3 s, so 4.5 s looks at the interface just after it has been
        // handed over.
        m.s.stepSeconds(4.5);
        EXPECT_FALSE(m.shown(kCountdown));
        EXPECT_EQ(m.shown("HUD/LevelPanel"), c.levelPanel);
        EXPECT_EQ(m.shown("HUD/EnemyCounter"), c.enemyCounter);
        if (c.bombTimer >= 0) {
            EXPECT_EQ(m.shown("HUD/BombTimer"), c.bombTimer == 1);
        }
        EXPECT_EQ(m.gm().startTime, c.mode == 2) << "only a bomb level starts its timer";
    }
}

TEST(Countdown, capture_the_flag_has_none) {
    MissionLevel m(Entry{.mode = 3});
    EXPECT_FALSE(m.shown(kCountdown));
    // Longer than a whole countdown, so one that merely started late would be noticed. The empty
    // text afterwards also rules out one that ran between the two checks.
    m.s.stepSeconds(5);
    EXPECT_FALSE(m.shown(kCountdown));
    EXPECT_EQ(countdownText(m), "") << "no number was ever shown";
}

// Follows the hand-over by sampling on both sides of each change. The countdown ends at 4.3 s, so
// the checks fall at 4.2 s and 4.4 s; the source returns 3.5 s later, at 7.8 s, so the last two
// fall at 7.7 s and 8.0 s.
TEST(Countdown, survival_plays_its_start_and_gives_the_source_back_later) {
    MissionLevel m(Entry{.mode = 4});
    eng::AudioSource* source = secondAudioSource();
    // Stops here if the source is missing, since the checks below dereference it.
    ASSERT_NE(source, nullptr);
    m.s.stepSeconds(4.2);
    EXPECT_TRUE(source->enabled()) << "not before the go text goes";
    EXPECT_FALSE(m.shown("Popups/SurvivalVoiceOver"));

    m.s.stepSeconds(0.2);
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(m.shown("Popups/SurvivalVoiceOver"));
    // Only active objects at the root of the scene are counted. An inactive one of the same name
    // does not count, and a copy placed under a parent would not be found.
    int copies = 0;
    for (eng::SceneObject* o : m.s.world().activeScene().roots())
        if (o->name() == "Survival Start Sound" && o->activeInHierarchy()) ++copies;
    EXPECT_EQ(copies, 1) << "one playing copy of the start sound";

    m.s.stepSeconds(3.3);
    EXPECT_FALSE(source->enabled());
    m.s.stepSeconds(0.3);
    EXPECT_TRUE(source->enabled()) << "back 3.5 s after the countdown";
}

} // namespace
