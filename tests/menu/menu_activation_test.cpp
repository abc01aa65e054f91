// The menu's activation: what a fresh install sees first, and what a return to the menu
// rebuilds from the store and the cross-scene state.

#include "menu_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "game/shell/sound_handler_script.h"

using menutest::Menu;

// Loads the menu through the Menu fixture and checks what its activation shows, writes and resets.
// Its input comes from two places: the store, with values such as coins, volumes and the player's
// name, and the holder, which carries the chosen mode, environment and teams across scenes. A
// typical test writes into one of them, calls reload() to stand for a return to the menu, and then
// reads back texts, visible panels and stored values. The order matters, as most of these values
// take effect only at the activation that follows.
TEST(MenuActivation, AFreshInstallOpensDailyRewardAndCountryTogetherWithSlider12And1000Coins) {
    Menu m({.firstVisitDone = false});
    EXPECT_TRUE(m.shown("Canvas/DailyReward"));
    EXPECT_TRUE(m.shown("Canvas/CountrySelection"));
    EXPECT_EQ(m.store().getInt("FirstTimerCheck"), 1);
    EXPECT_FLOAT_EQ(m.s.component<eng::Slider>("Canvas/Settings/Sensitivity/Slider").value, 1.2f);
    EXPECT_FLOAT_EQ(m.store().getFloat("sensitivity"), 1.2f) << "the slider and the stored value agree";
    EXPECT_EQ(m.store().getInt("FirstTimeSlider"), 1);
    EXPECT_EQ(m.text("Canvas/TopBar/Coins/Value"), "1000");
    EXPECT_EQ(m.text("Canvas/Profile/Summary/Coins"), "1000");
    EXPECT_EQ(m.text("Canvas/TopBar/Kills/Value"), "0");
    EXPECT_EQ(m.text("Canvas/TopBar/Headshots/Value"), "0");
    EXPECT_EQ(m.store().getInt("isTDMT"), 0) << "1000 coins is not above 1000";
    EXPECT_EQ(m.shownScreen(), game::MMHandler::kHome);
    EXPECT_TRUE(m.shown("Canvas/Logo"));
    ASSERT_NE(game::SoundHandlerScript::Insatnce.get(), nullptr);
    EXPECT_TRUE(game::SoundHandlerScript::Insatnce->bgSource->isPlaying()) << "menu music";
    EXPECT_TRUE(m.s.log().errors().empty()) << m.s.log().dump();

    // The two pop-ups close one after the other.
    m.tap("Canvas/CountrySelection/Close");
    EXPECT_FALSE(m.shown("Canvas/CountrySelection"));
    m.tap("Canvas/DailyReward/Close");
    EXPECT_FALSE(m.shown("Canvas/DailyReward"));
}

TEST(MenuActivation, ALaterVisitKeepsThePlayersSensitivityAndShowsTheDailyPanelOnlyOnce) {
    Menu m({.firstVisitDone = false});
    // Differs from the 1.2 a first visit writes, so a reload that set the default again would be
    // noticed.
    m.menu().AdjustSensitivity(2.5f);
    m.reload();
    EXPECT_FALSE(m.shown("Canvas/DailyReward"));
    EXPECT_TRUE(m.shown("Canvas/CountrySelection")) << "asked on every visit until the profile hint is taken";
    // With this set, the country panel stays closed as well; the daily panel was already gone at
    // the reload before.
    m.store().setInt("MMT", 1);
    m.reload();
    // The value has now come through two reloads, in the slider as well as in the store.
    EXPECT_FLOAT_EQ(m.s.component<eng::Slider>("Canvas/Settings/Sensitivity/Slider").value, 2.5f);
    EXPECT_FLOAT_EQ(m.store().getFloat("sensitivity"), 2.5f);
    EXPECT_FALSE(m.shown("Canvas/DailyReward"));
    EXPECT_FALSE(m.shown("Canvas/CountrySelection"));
}

TEST(MenuActivation, CountsFromOtherScenesShowOnReturn) {
    Menu m;
    // The three counts differ from each other, so a text filled from the wrong key would show.
    m.store().setInt("haveCoins", 1250);
    m.store().setInt("PlayerKills", 37);
    m.store().setInt("PlayerHeadshots", 9);
    m.store().setString("name", "Rook");
    m.reload();
    EXPECT_EQ(m.text("Canvas/TopBar/Coins/Value"), "1250");
    EXPECT_EQ(m.text("Canvas/TopBar/Kills/Value"), "37");
    EXPECT_EQ(m.text("Canvas/TopBar/Headshots/Value"), "9");
    EXPECT_EQ(m.text("Canvas/TopBar/PlayerName"), "Rook");
    // A rename shows on the next frame, without a reload.
    m.store().setString("name", "Rook Two");
    m.s.step();
    EXPECT_EQ(m.text("Canvas/TopBar/PlayerName"), "Rook Two");
}

TEST(MenuActivation, TdmIsIntroducedOnceTheCoinsGoAbove1000AndStaysSo) {
    struct Case {
        int coins;
        int isTDMT;
    };
    // The limit is strict: 1000 coins leave the flag at 0 and 1001 set it to 1.
    for (Case c : {Case{999, 0}, Case{1000, 0}, Case{1001, 1}, Case{5000, 1}}) {
        // A new menu for each case, because the flag stays once set. The first load is held back
        // so that the first activation already sees these coins.
        Menu m({.load = false});
        m.store().setInt("haveCoins", c.coins);
        m.reload();
        EXPECT_EQ(m.store().getInt("isTDMT"), c.isTDMT) << c.coins << " coins";
    }
    Menu m({.load = false});
    m.store().setInt("haveCoins", 1500);
    m.reload();
    // The first reload set the flag with 1500 coins; falling below the limit must not take it
    // back.
    m.store().setInt("haveCoins", 200); // spent in the shop
    m.reload();
    EXPECT_EQ(m.store().getInt("isTDMT"), 1);
}

TEST(MenuActivation, AReturnFromATdmResultOpensTheMapScreenAndClearsTheHandOver) {
    Menu m;
    // Both fields are needed: the flag asks for a mode's screen instead of the home screen, and
    // selectedMode says which mode.
    m.holder().isModeSelection = true;
    m.holder().selectedMode = game::kModeTdm;
    m.reload();
    EXPECT_EQ(m.shownScreen(), game::MMHandler::kTdmMaps);
    // The request is used up by the activation that serves it. Left set, it would steer the last
    // reload in this test away from the home screen.
    EXPECT_FALSE(m.holder().isModeSelection);
    const std::string allModes = m.paths().allModes;
    EXPECT_TRUE(m.shown(allModes)) << "the way to the other modes";
    m.tap(allModes);
    EXPECT_EQ(m.shownScreen(), game::MMHandler::kModeChoice);
    // Looks at the object's own active flag, since the way back must be switched off itself and
    // not just be out of sight with its screen.
    EXPECT_FALSE(m.s.object(allModes).activeSelf());

    // An ordinary return opens on the home screen.
    m.reload();
    EXPECT_EQ(m.shownScreen(), game::MMHandler::kHome);
}

TEST(MenuActivation, AReturnKeepsTheSelectionsButDrawsFreshTeams) {
    Menu m;
    // Mode and environment are the player's choices and survive the reload, while the team lists
    // set below belong to one match and must come back empty.
    m.holder().selectedMode = game::kModeBombDiffusal;
    m.holder().selectedEnvID = 2;
    m.holder().TeamANames = {"Ace", "Bolt"};
    m.holder().TeamBNames = {"Crow"};
    // One flag per name, two for team A and one for team B. Names and flags have to be cleared
    // together, or leftover flags would no longer match the new names.
    m.holder().TeamAFlagSprites.resize(2);
    m.holder().TeamBFlagSprites.resize(1);
    m.reload();
    EXPECT_EQ(m.holder().selectedMode, game::kModeBombDiffusal);
    EXPECT_EQ(m.holder().selectedEnvID, 2);
    EXPECT_TRUE(m.holder().TeamANames.empty());
    EXPECT_TRUE(m.holder().TeamBNames.empty());
    EXPECT_TRUE(m.holder().TeamAFlagSprites.empty());
    EXPECT_TRUE(m.holder().TeamBFlagSprites.empty());
    // The reload brings a second holder with it. The menu must point at the one that lived through
    // it, as that one has the selections; comparing addresses tells them apart even if their
    // contents are equal.
    EXPECT_EQ(&m.menu().msh.get()->object(), &m.holder().object())
        << "the surviving holder, not the reloaded copy";
}

TEST(MenuActivation, AReturnRestoresTimeAudioAndVolumes) {
    Menu m;
    // Fetched once and used again after the reload, so the test also counts on the sound handler
    // living through it.
    game::SoundHandlerScript* shs = game::SoundHandlerScript::Insatnce.get();
    ASSERT_NE(shs, nullptr);
    // A level left the game slowed down and its sources switched off.
    m.s.setTimeScale(0.00001f);
    // Both sources are switched off, since the activation has to turn on each of them and not only
    // the one that plays the music.
    shs->bgSource->setEnabled(false);
    shs->otherSource->setEnabled(false);
    // Different volumes for music and sound, so that a mix-up of the two keys would fail below.
    m.store().setFloat("music", 0.6f);
    m.store().setFloat("sound", 0.45f);
    m.reload();
    // Checked before any time is stepped, so it is the activation itself that restores the scale.
    EXPECT_FLOAT_EQ(m.s.clock().timeScale(), 1.f);
    EXPECT_TRUE(shs->bgSource->enabled());
    EXPECT_TRUE(shs->otherSource->enabled());
    // The menu music starts at its cue's volume; the sources' volume keepers bring the saved
    // volumes back within half a second.
    m.s.stepSeconds(0.6);
    // Read only after 0.6 seconds; straight after the reload the source could still be at its
    // cue's volume.
    EXPECT_FLOAT_EQ(shs->bgSource->volume, 0.6f);
    EXPECT_FLOAT_EQ(shs->otherSource->volume, 0.45f);
}
