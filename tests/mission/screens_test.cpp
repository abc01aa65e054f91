// The in-level screens: delays in real time while the game is frozen, the failed screen coming
// first, pause and resume, the sound and auto-fire buttons, messages and scene loads.

#include "mission_fixture.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/store/store_module.h"
#include "game/player/weapons/raycastfire.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"
#include "game/shell/time_manager_script.h"

#include <gtest/gtest.h>

using game::kScreenComplete;
using game::kScreenFailed;
using game::kScreenPause;
using game::UIManagerScript;
using missiontest::MissionLevel;

// TriggerScreen must count its delay in real time, because a level can end while the time scale is
// already zero.
TEST(MissionScreens, AScreenWaitsInRealTimeWhileTheGameIsFrozenThenFreezesIt) {
    MissionLevel m;
    m.s.setTimeScale(0.f); // game time stands still: only a real-time wait can end
    m.ui().TriggerScreen(kScreenComplete, 3.f);
    // stepReal takes frames of a sixtieth of a second. The 170 here stop short of the 3 s delay,
    // and the 12 below bring the total to 182, or 3.03 s.
    m.s.stepReal(170); // 2.83 s
    EXPECT_FALSE(m.screenShown(kScreenComplete));
    EXPECT_TRUE(m.shown("HUD"));
    m.s.stepReal(12);
    EXPECT_TRUE(m.screenShown(kScreenComplete));
    EXPECT_FLOAT_EQ(m.timeScale(), UIManagerScript::kPausedTimeScale) << "slowed to 0.00001, not stopped";
    EXPECT_TRUE(m.ui().isGamePause);
    EXPECT_TRUE(game::TimeManagerScript::inLevelUiPaused);
    EXPECT_FALSE(m.shown("HUD")) << "the play interface hides behind a screen";
    EXPECT_FALSE(m.shown("Popups/FadeIn"));
}

// The two halves ask for the same pair of screens in opposite order, each in a fresh level,
// because the block is one-way.
TEST(MissionScreens, TheFailedScreenShownFirstBlocksEveryLaterScreen) {
    {
        MissionLevel m;
        m.ui().TriggerScreen(kScreenFailed, 0.f);
        m.ui().TriggerScreen(kScreenComplete, 0.5f);
        // One second of real time, twice the 0.5 s delay, so the second screen has had its chance
        // to appear.
        m.s.stepReal(60);
        EXPECT_TRUE(m.screenShown(kScreenFailed));
        EXPECT_FALSE(m.screenShown(kScreenComplete)) << "a win after the failed screen never shows";
        // The call without a delay is tried as well, since the block has to hold on both ways of
        // opening a screen.
        m.ui().TriggerScreenWithoutDelay(kScreenPause);
        m.s.stepReal(2);
        EXPECT_FALSE(m.screenShown(kScreenPause)) << "nor does the pause screen";
    }
    {
        MissionLevel m;
        m.ui().TriggerScreen(kScreenComplete, 0.f);
        m.ui().TriggerScreen(kScreenFailed, 0.5f);
        m.s.stepReal(60);
        EXPECT_TRUE(m.screenShown(kScreenComplete));
        EXPECT_TRUE(m.screenShown(kScreenFailed)) << "the complete screen does not block the failed one";
    }
}

TEST(MissionScreens, PauseAndResumeFromTheButtons) {
    MissionLevel m;
    eng::AudioSource& music = *game::SoundHandlerScript::Insatnce->bgSource;
    m.s.step(5);
    m.tap("HUD/Pause");
    EXPECT_TRUE(m.screenShown(kScreenPause));
    EXPECT_FLOAT_EQ(m.timeScale(), UIManagerScript::kPausedTimeScale);
    EXPECT_FLOAT_EQ(music.volume, 0.f) << "the music is silenced";
    EXPECT_FALSE(m.shown("HUD"));
    // One of the two tips shows.
    EXPECT_NE(m.shown("Screens/Pause/Panel/Tip1"), m.shown("Screens/Pause/Panel/Tip2"));
    // At a scale of 0.00001 the 60 frames below move game time by about 0.00001 s. The clock still
    // creeps, so the check allows a small tolerance instead of asking for equality.
    const double frozen = m.s.clock().time();
    m.s.step(60);
    EXPECT_NEAR(m.s.clock().time(), frozen, 1e-3);

    m.tap("Screens/Pause/Panel/Actions/Resume");
    EXPECT_FALSE(m.screenShown(kScreenPause));
    EXPECT_FLOAT_EQ(m.timeScale(), 1.f);
    EXPECT_FALSE(m.ui().isGamePause);
    EXPECT_FALSE(game::TimeManagerScript::inLevelUiPaused);
    EXPECT_TRUE(m.shown("HUD"));
    // Resuming takes the volume from the stored "music" setting, so the two must agree again after
    // the pause set it to zero.
    EXPECT_FLOAT_EQ(music.volume, eng::prefs().getFloat("music"));
}

TEST(MissionScreens, TheSoundButtonPressedTwiceComesBackOn) {
    MissionLevel m;
    m.tap("HUD/Pause");
    std::vector<eng::AudioListener*> ears;
    m.s.world().findAll(ears);
    ASSERT_EQ(ears.size(), 2u) << "the audio manager's and the player's view's";
    // Sound needs both an enabled listener and a global volume above zero, so the mute check
    // passes whichever of the two is switched off.
    auto heard = [&] {
        bool any = false;
        for (eng::AudioListener* ear : ears)
            any |= ear->enabled();
        return any && eng::AudioListener::volume() > 0.f;
    };
    // A reference to the image's sprite, not a copy, so each check below sees what the last tap
    // put there.
    const auto& icon =
        m.hud("Screens/Pause/Panel/Settings/Sound/Toggle/Icon").getComponent<eng::Image>()->sprite;
    // The sprites and the setting count in opposite directions: sprite 1 is the "on" picture,
    // while "isSound" is 0 when sound is on and 1 when muted.
    const std::string on = m.ui().onOffSprites[1].path(), off = m.ui().onOffSprites[0].path();
    EXPECT_EQ(icon.path(), on);
    m.tap("Screens/Pause/Panel/Settings/Sound/Toggle");
    EXPECT_EQ(eng::prefs().getInt("isSound"), 1);
    EXPECT_FALSE(heard()) << "muted: nothing is heard";
    EXPECT_EQ(icon.path(), off);
    m.tap("Screens/Pause/Panel/Settings/Sound/Toggle");
    EXPECT_EQ(eng::prefs().getInt("isSound"), 0);
    EXPECT_TRUE(heard());
    // heard() is content with a single enabled listener, so this loop makes sure that unmuting
    // brought back both.
    for (eng::AudioListener* ear : ears)
        EXPECT_TRUE(ear->enabled());
    EXPECT_EQ(icon.path(), on);
}

TEST(MissionScreens, ALevelStartedMutedIsSilentAndSaysSo) {
    MissionLevel m;
    // Written after the fixture has built its level, so it is the reload below that has to read
    // the setting and apply it without a button press.
    eng::prefs().setInt("isSound", 1); // stored by an earlier run
    ASSERT_TRUE(m.s.loadScene("GamePlay_Env_1"));
    m.s.step(1);
    EXPECT_EQ(
        m.hud("Screens/Pause/Panel/Settings/Sound/Toggle/Icon").getComponent<eng::Image>()->sprite.path(),
        m.ui().onOffSprites[0].path());
    std::vector<eng::AudioListener*> ears;
    // The listeners are collected after the reload, so the check looks at those of the new level.
    m.s.world().findAll(ears);
    for (eng::AudioListener* ear : ears)
        EXPECT_FALSE(ear->enabled()) << "the muted icon and the ears agree";
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.f) << "an ear that comes later stays silent too";
}

TEST(MissionScreens, AutoFireToggleDrivesTheFirerAndItsIcon) {
    MissionLevel m;
    // The rig in the scene carries the firer; a bare scene gets one of its own.
    game::raycastfire* rigFirer = m.s.world().findFirst<game::raycastfire>();
    auto& firer = rigFirer ? *rigFirer : m.s.createWith<game::raycastfire>("Firer");
    // Both this icon and the stored setting follow the button: sprite 0 goes with "isAutoFire" 0
    // and sprite 1 with 1. The firer's own flag has to change in the same tap.
    const auto& icon = m.hud("HUD/AutoFire/Icon").getComponent<eng::Image>()->sprite;
    EXPECT_EQ(icon.path(), m.ui().autoFireSprites[0].path());
    m.tap("HUD/AutoFire");
    EXPECT_EQ(eng::prefs().getInt("isAutoFire"), 1);
    EXPECT_TRUE(firer.isAutoFire);
    EXPECT_EQ(icon.path(), m.ui().autoFireSprites[1].path());
    // Puts the on-enemy look up first, so that its absence after the next tap is the work of
    // turning auto fire off.
    m.ui().SetCrossHairOnEnemy(true);
    m.tap("HUD/AutoFire");
    EXPECT_EQ(eng::prefs().getInt("isAutoFire"), 0);
    EXPECT_FALSE(firer.isAutoFire);
    EXPECT_FALSE(m.shown("HUD/Crosshair/OnEnemy")) << "turning auto fire off drops the on-enemy look";
}

TEST(MissionScreens, CaptureTheFlagTurnsAutoFireOnForGood) {
    {
        // No button is pressed here: entering mode 3 must store the setting by itself.
        MissionLevel m({.mode = 3, .level = 1});
        EXPECT_EQ(eng::prefs().getInt("isAutoFire"), 1);
        // The setting stays on when the next level is another mode.
        game::MMStatsHolder::Instance->selectedMode = 0;
        ASSERT_TRUE(m.s.loadScene("GamePlay_Env_1"));
        m.s.step(1);
        // The level is now a Solo one, which leaves the stored value alone, so a 1 here shows that
        // the setting outlived the mode that made it.
        EXPECT_EQ(eng::prefs().getInt("isAutoFire"), 1);
        EXPECT_EQ(m.hud("HUD/AutoFire/Icon").getComponent<eng::Image>()->sprite.path(),
                  m.ui().autoFireSprites[1].path());
    }
}

// Being on an enemy changes three things together: the colour of the crosshair and its arms, the
// scale (2.1 against 1.8) and the extra marker. Different arms and axes are sampled in the two
// directions, so a part left out of either change has more chance to show.
TEST(MissionScreens, CrosshairOnAnEnemy) {
    MissionLevel m;
    eng::SceneObject& cross = m.hud("HUD/Crosshair");
    m.ui().SetCrossHairOnEnemy(true);
    EXPECT_EQ(cross.getComponent<eng::Image>()->color, eng::Color::red());
    EXPECT_EQ(m.hud("HUD/Crosshair/Top").getComponent<eng::Image>()->color, eng::Color::red());
    EXPECT_FLOAT_EQ(cross.transform().localScale().x, 2.1f);
    EXPECT_TRUE(m.shown("HUD/Crosshair/OnEnemy"));
    m.ui().SetCrossHairOnEnemy(false);
    EXPECT_EQ(m.hud("HUD/Crosshair/Left").getComponent<eng::Image>()->color, eng::Color::white());
    EXPECT_FLOAT_EQ(cross.transform().localScale().y, 1.8f);
    EXPECT_FALSE(m.shown("HUD/Crosshair/OnEnemy"));
}

TEST(MissionScreens, AMessageStaysForItsTimeOfGameTime) {
    MissionLevel m;
    m.ui().TriggerPopUpMessage("Weapon picked up");
    // No frame has run since the call, so the popup and its text must be in place as soon as
    // TriggerPopUpMessage returns.
    EXPECT_TRUE(m.shown("Popups/MessagePopup"));
    EXPECT_EQ(m.hud("Popups/MessagePopup/Text").getComponent<eng::Text>()->text, "Weapon picked up");
    // Checks 0.1 s on either side of the stay time: with a stay of 2 s the popup would be seen at
    // 1.9 s and gone at 2.1 s. Reading the field keeps the test right if the time is tuned.
    m.s.stepSeconds(m.ui().popupStayTime - 0.1);
    EXPECT_TRUE(m.shown("Popups/MessagePopup"));
    m.s.stepSeconds(0.2);
    EXPECT_FALSE(m.shown("Popups/MessagePopup"));
}

TEST(MissionScreens, RetryReloadsBehindTheLoadingScreenAndNextMovesToTheNextLevel) {
    MissionLevel m;
    m.ui().TriggerScreen(kScreenFailed, 0.f);
    // The screen has to be up before its button can be pressed, since tap throws when nothing
    // takes it.
    m.s.stepReal(2);
    m.tap("Screens/Failed/Panel/Buttons/Retry");
    EXPECT_TRUE(m.shown("Loading")) << "the loading screen covers the load";
    // The load replaces the interface, so the object is looked up again on each pass instead of
    // being held across the scene change.
    ASSERT_TRUE(m.s.stepUntil([&] { return !m.s.find("InLevelUI/Loading")->activeSelf(); }, 60));
    // The failed screen had slowed time to almost nothing, and a reload that kept that scale would
    // leave the new level frozen.
    EXPECT_FLOAT_EQ(m.timeScale(), 1.f) << "the new level runs";
    EXPECT_FALSE(m.screenShown(kScreenFailed));
    // Retry must leave the chosen level as it was, whereas Next below raises it from 0 to 1, which
    // the player reads as "Level : 2".
    EXPECT_EQ(game::MMStatsHolder::Instance->selectedLevelID, 0);

    m.ui().TriggerScreen(kScreenComplete, 0.f);
    m.s.stepReal(2);
    m.tap("Screens/Complete/Panel/Buttons/Next");
    ASSERT_TRUE(m.s.stepUntil([&] { return !m.s.find("InLevelUI/Loading")->activeSelf(); }, 60));
    EXPECT_EQ(game::MMStatsHolder::Instance->selectedLevelID, 1);
    EXPECT_EQ(m.hud("HUD/LevelPanel/Level").getComponent<eng::Text>()->text, "Level : 2");
    // The file gathers the texts of each level started in this test, so only the last one belongs
    // to the level that Next opened.
    EXPECT_EQ(m.analyticsTexts().back(), "Solo Mode0 Level 2 Started");
}
