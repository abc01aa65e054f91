/*
 * Drives the audio manager on a world stepped by hand and checks what reaches its two sources, one
 * for background music and one for one-shots. Each test builds a fresh ShellWorld, calls the
 * trigger methods directly and then reads one-shot counts and the play, loop and enabled flags.
 * The first test instead looks at the volumes and flags in the settings store. The clips are
 * silent audio made in code, so their length is what matters.
 */
#include "shell_fixture.h"

#include "engine/physics2d/box_collider_2d.h"
#include "engine/physics2d/circle_collider_2d.h"
#include "engine/physics2d/rigidbody_2d.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/spinner_sound.h"

#include <gtest/gtest.h>

using namespace game;
using shelltest::ShellWorld;

TEST(AudioManager, FirstStartWritesTheAudioDefaultsOnce) {
    {
        ShellWorld w;
        eng::SettingsStore& s = eng::prefs();
        EXPECT_EQ(s.getInt("SOUNDVAL"), 1);
        EXPECT_EQ(s.getInt("MUSICVAL"), 1);
        EXPECT_EQ(s.getInt("SetupSettings"), 1);
        EXPECT_FLOAT_EQ(s.getFloat("music"), 0.2f);
        EXPECT_FLOAT_EQ(s.getFloat("sound"), 0.6f);
        // 0.9 differs from the default of 0.2, so a second manager that wrote its defaults again
        // would be noticed.
        s.setFloat("music", 0.9f);
        // A second manager (the next start) leaves the saved volumes alone.
        eng::SceneObject* again = w.world.createObject("Again");
        again->addComponent<SoundHandlerScript>();
        EXPECT_FLOAT_EQ(s.getFloat("music"), 0.9f);
        w.frames(1);
        EXPECT_EQ(SoundHandlerScript::Insatnce.get(), w.shs) << "the duplicate removed itself";
        EXPECT_FALSE(eng::ObjectHandle(again).get());
    }
}

TEST(AudioManager, OneFriendlyFireLineAtATime) {
    ShellWorld w;
    w.shs->friendHitVO = {shelltest::clip("watch_your_fire", 1.f)};
    w.shs->TriggerOnFriendHitVO();
    w.frames(10);
    // Ten frames of 0.01 s are 0.1 s, well inside the 1 s line, so this hit must be dropped and
    // not layered over the first.
    w.shs->TriggerOnFriendHitVO();  // within the first line
    EXPECT_EQ(w.sfx->oneShotCount(), 1);
    w.frames(100);  // past the line's length
    EXPECT_FALSE(w.shs->isFriendHitPlaying());
    w.shs->TriggerOnFriendHitVO();
    EXPECT_TRUE(w.shs->isFriendHitPlaying());
    // oneShotCount() counts the one-shots still sounding, not those ever started, so the finished
    // first line no longer adds to it.
    EXPECT_EQ(w.sfx->oneShotCount(), 1) << "the first line ended, the third hit plays a new one";
}

TEST(AudioManager, APlayerDeathInSurvivalSilencesTheMusicWithoutADeathSound) {
    for (int mode : {kModeSolo, kModeSurvival}) {
        ShellWorld w;
        w.shs->playerDeadSound = shelltest::clip("dead", 2.f);
        auto* msh = w.world.createObject("MMStatsHolder")->addComponent<MMStatsHolder>();
        msh->selectedMode = mode;
        w.shs->TriggerPlayerDeadSFX();
        EXPECT_FALSE(w.bg->enabled());
        // The music stops in both modes; the mode in the holder decides only whether the death
        // sound follows.
        EXPECT_EQ(w.sfx->oneShotCount(), mode == kModeSurvival ? 0 : 1);
    }
}

TEST(AudioManager, CuesPlayTheirClipsAndMissingOnesPlayNothing) {
    ShellWorld w;
    w.shs->buttonClicks = {shelltest::clip("c0", 1), shelltest::clip("c1", 1)};
    w.shs->BtnClickSFX(1);
    w.shs->BtnClickSFX(4);  // beyond the list
    w.shs->TriggerStoreSFX();  // no clip set
    // Three triggers but one sound: index 1 is valid in a list of two, index 4 is out of range and
    // the store cue has no clip.
    EXPECT_EQ(w.sfx->oneShotCount(), 1);
    w.shs->gameplayBG = {shelltest::clip("level", 30)};
    w.shs->TriggerGameplay(0);
    EXPECT_TRUE(w.bg->isPlaying());
    EXPECT_TRUE(w.bg->loop);
    w.shs->missionCompleteFailedClips = {shelltest::clip("win", 3), shelltest::clip("lose", 3)};
    // The jingle uses the same source as the level music, so the loop flag that TriggerGameplay
    // turned on has to be turned off again.
    w.shs->TriggerWinLoss(1);
    EXPECT_TRUE(w.bg->isPlaying());
    EXPECT_FALSE(w.bg->loop) << "a result jingle plays once";
}

TEST(AudioManager, TheSpinnerClicksOnEachContactWithTheWheel) {
    ShellWorld w;
    eng::SceneObject* wheel = w.world.createObject("Wheel");
    wheel->setTag("Wheel");
    wheel->addComponent<eng::BoxCollider2D>()->setSize({4.f, 0.5f});
    eng::SceneObject* other = w.world.createObject("Floor");
    // The boxes are 4 wide and 10 apart, so they span -2 to 2 and 8 to 12, and each peg can land
    // on one of them only. The floor lacks the Wheel tag.
    other->transform().setPosition({10.f, 0.f, 0.f});
    other->addComponent<eng::BoxCollider2D>()->setSize({4.f, 0.5f});
    for (float x : {0.f, 10.f}) {
        eng::SceneObject* peg = w.world.createObject("Peg");
        peg->transform().setPosition({x, 2.f, 0.f});
        peg->addComponent<eng::Rigidbody2D>();
        peg->addComponent<eng::CircleCollider2D>()->setRadius(0.2f);
        peg->addComponent<game::SpinnerSound>();
    }
    w.frames(150, 0.02, 0.02);
    EXPECT_EQ(w.sfx->oneShotCount(), 1) << "only the peg that hit the wheel clicked";
}
