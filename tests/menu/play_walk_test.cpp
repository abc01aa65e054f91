// The single Play button's walk through the panels, and the scene loads the menu asks for.
// Gameplay scenes that do not exist yet are recognised by the load error naming them: the
// menu stays, and so does its scene.

#include "menu_fixture.h"

#include "game/selection/env_selection_script.h"

#include "engine/services/ad_service.h"

using game::MMHandler;
using menutest::Menu;

namespace {

// The interstitials the service showed, by placement, as each is closed.
struct ShownAds {
    std::vector<int> placements;
    eng::Signal<int>::Id id = 0;
    ShownAds() {
        // The callback captures this and writes into placements, so the object has to stay where
        // it was built until its destructor has unsubscribed.
        id = eng::AdService::instance()->interstitialShown.subscribe(
            [this](int p) { placements.push_back(p); });
    }
    ~ShownAds() {
        // The service is looked up afresh and may be null by then. The tests declare their
        // ShownAds after the Menu, so it is destroyed first, while the menu still stands.
        if (eng::AdService* ads = eng::AdService::instance()) ads->interstitialShown.unsubscribe(id);
    }
    // Closes the offline provider's interstitial panel, once its close button is up.
    static void closeInterstitial(Menu& m) {
        m.s.stepSeconds(2.1);
        eng::SceneObject* close = m.s.find("AdOverlay/Interstitial/Close");
        // A fatal assertion needs a void function and returns from this helper only: when the
        // button is missing the tap is skipped, but the calling test runs on to its own
        // expectations.
        ASSERT_NE(close, nullptr) << "no interstitial is showing";
        m.tap("AdOverlay/Interstitial/Close");
    }
};

} // namespace

TEST(PlayWalk, FromHomeTheModeScreenOpensWithSoloChosen) {
    Menu m;
    m.holder().selectedMode = game::kModeSurvival; // left over from the last visit
    m.tap("Canvas/Home/Play");
    EXPECT_EQ(m.shownScreen(), MMHandler::kModeChoice);
    EXPECT_FALSE(m.shown("Canvas/Logo"));
    EXPECT_FALSE(m.s.object("MenuShowcase/CutSceneAudio").activeSelf());
    // Survival was planted before the tap, so Solo here shows that opening the mode screen resets
    // the choice.
    EXPECT_EQ(m.holder().selectedMode, game::kModeSolo);
    EXPECT_TRUE(m.shown("Canvas/ModeSelection/Solo/Selected"));
    EXPECT_FALSE(m.shown("Canvas/ModeSelection/Survival/Selected"));
}

TEST(PlayWalk, ModesZeroToThreeGoOnToTheLoadoutWithTheirEventText) {
    // Indexed by mode id, so the order has to follow ids 0 to 3; each text is compared letter for
    // letter.
    const char* texts[] = {"Solo Mode", "TDM Mode", "Bomb Diffusal Mode", "Capture The Flag Mode"};
    for (int mode = 0; mode <= 3; ++mode) {
        Menu m;
        m.tap("Canvas/Home/Play");
        m.modes().OnModeSelectWithID(mode);
        // Counted after the mode is chosen, so whatever the choice reported is left out and Next
        // must add exactly one event.
        const size_t before = m.events().size();
        m.tap("Canvas/ModeSelection/Next");
        EXPECT_EQ(m.shownScreen(), MMHandler::kLoadout) << "mode " << mode;
        EXPECT_EQ(m.eventsSince(before), std::vector<std::string>{texts[mode]}) << "mode " << mode;
    }
}

TEST(PlayWalk, PlayOnTheModeScreenWithSurvivalOnlyRequestsAnInterstitial) {
    Menu m({.ads = true});
    m.tap("Canvas/Home/Play");
    m.modes().OnModeSelectWithID(game::kModeSurvival);
    // Set after the mode screen has opened, because that screen asks for an ad too and the flag
    // lets such requests through. With one interstitial loaded by hand, the tap on Next finds it
    // ready to show.
    m.store().setInt("firstad", 1);
    eng::AdService::instance()->loadInterstitial();
    ShownAds ads;
    const size_t before = m.events().size();
    m.tap("Canvas/ModeSelection/Next");
    EXPECT_EQ(m.shownScreen(), MMHandler::kModeChoice);
    EXPECT_TRUE(m.eventsSince(before).empty());
    ShownAds::closeInterstitial(m);
    EXPECT_EQ(ads.placements, std::vector<int>{1}) << "the main menu placement";
}

TEST(PlayWalk, TheLoadoutLeadsToLevelsOrTdmMapsByMode) {
    struct Case {
        int mode;
        int next;
    };
    // Mode 1 alone leads to the TDM maps; 0, 2 and 3 share the level screen. Survival has its own
    // test, since its Play opens no further screen.
    for (Case c : {Case{0, MMHandler::kLevelChoice}, Case{1, MMHandler::kTdmMaps},
                   Case{2, MMHandler::kLevelChoice}, Case{3, MMHandler::kLevelChoice}}) {
        Menu m;
        m.tap("Canvas/Home/Play");
        m.modes().OnModeSelectWithID(c.mode);
        m.tap("Canvas/ModeSelection/Next");
        m.tap("Canvas/Loadout/Play");
        EXPECT_EQ(m.shownScreen(), c.next) << "mode " << c.mode;
        // And back again.
        m.tap(c.next == MMHandler::kTdmMaps ? m.paths().tdmBack : m.paths().levelBack);
        EXPECT_EQ(m.shownScreen(), MMHandler::kLoadout) << "mode " << c.mode;
    }
}

TEST(PlayWalk, SurvivalGoesFromItsCardToTheLoadoutAndPlayLoadsTheArenaWithEnvironment3) {
    Menu m;
    m.tap("Canvas/Home/Play");
    m.tap("Canvas/ModeSelection/Survival");
    EXPECT_EQ(m.shownScreen(), MMHandler::kLoadout);
    EXPECT_EQ(m.holder().selectedMode, game::kModeSurvival);
    m.tap("Canvas/Loadout/Play");
    EXPECT_EQ(m.holder().selectedEnvID, 3);
    // shownScreen gives -1 when no screen is up, and -2, as the back button test sees, when more
    // than one is.
    EXPECT_EQ(m.shownScreen(), -1) << "the loadout closes";
    m.s.step(3);
    EXPECT_TRUE(m.loadRequested("GamePlay_Env_Survival")) << m.s.log().dump();
    // With the scene present the load succeeds and the menu is gone, so these two checks hold only
    // while it is absent.
    if (!m.sceneExists("GamePlay_Env_Survival")) {
        EXPECT_EQ(m.activeScene(), "MM") << "the menu stays while the arena is missing";
        EXPECT_FALSE(m.shown("Canvas/LoadingScreen")) << "and does not hang on the loading screen";
    }
}

TEST(PlayWalk, TdmGoesThroughMapsAndRosterToTheEnvironmentScene) {
    Menu m;
    m.tap("Canvas/Home/Play");
    m.tap("Canvas/ModeSelection/TDM");
    m.tap("Canvas/ModeSelection/Next");
    m.tap("Canvas/Loadout/Play");
    ASSERT_EQ(m.shownScreen(), MMHandler::kTdmMaps);
    m.tap(m.paths().tdmNext);
    ASSERT_EQ(m.shownScreen(), MMHandler::kTdmRoster);
    // Environments count from 0 and the scene names from 1, so 4 asks for GamePlay_Env_5. It is
    // set after the map screen has been left, so that the screen's own choice cannot replace it.
    m.holder().selectedEnvID = 4; // as the map screen sets it
    m.tap("Canvas/TdmRoster/Start");
    m.s.step(3);
    EXPECT_TRUE(m.loadRequested("GamePlay_Env_5")) << m.s.log().dump();
}

// Every TDM map the map screen offers names a scene: maps 8 to 10 are played in environment
// scenes of their own, and none of them indexes past the scene list.
TEST(PlayWalk, EveryTdmMapHasAnEnvironmentScene) {
    Menu m;
    const auto& maps = m.s.component<game::EnvSelectionScript>("Canvas/LevelSelection/TDMMapScreen");
    const std::vector<std::string>& scenes = m.holder().envSceneName;
    // Both sizes are asserted before the loops, which index the list and form begin() + 7 without
    // checks of their own.
    ASSERT_EQ(maps.tdmBtns.size(), 10u);
    ASSERT_EQ(scenes.size(), maps.tdmBtns.size());
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(scenes[i], "GamePlay_Env_" + std::to_string(i + 1)) << "environment " << i;
    // Entries 7 to 9 must repeat one of the first seven names; find returning begin() + 7, the end
    // of the searched range, means no match.
    for (size_t i = 7; i < scenes.size(); ++i)
        EXPECT_TRUE(std::find(scenes.begin(), scenes.begin() + 7, scenes[i]) != scenes.begin() + 7)
            << "TDM map " << i + 1 << " is not played in an environment scene: " << scenes[i];
    m.holder().selectedMode = game::kModeTdm;
    // The last valid index, which the list maps to GamePlay_Env_1. TriggerGameplay is called
    // directly here, so the mode and environment are set by hand in place of the panels.
    m.holder().selectedEnvID = 9;
    m.menu().TriggerGameplay();
    m.s.step(3);
    EXPECT_TRUE(m.loadRequested("GamePlay_Env_1")) << m.s.log().dump();
}

TEST(PlayWalk, TryTeamDeathMatchFromTheLoadoutSwitchesModeAndOpensTheMaps) {
    Menu m;
    m.tap("Canvas/Home/Loadout");
    m.holder().selectedEnvID = 5;
    m.tap("Canvas/Loadout/TeamDeathMatch");
    EXPECT_EQ(m.shownScreen(), MMHandler::kTdmMaps);
    EXPECT_EQ(m.holder().selectedMode, game::kModeTdm);
    // The map screen, once it exists, chooses its own first map on opening.
    if (!m.hasLevelSelectionTemplate()) {
        EXPECT_EQ(m.holder().selectedEnvID, 0);
    }
}

TEST(PlayWalk, PlayOnTheLevelScreenHandsOverToTheLevelSelection) {
    Menu m;
    // Opens the loadout without passing the mode screen, so no mode is picked on this route and
    // Play must still lead to the levels.
    m.menu().BtnOnWeaponStoreClick();
    m.tap("Canvas/Loadout/Play");
    ASSERT_EQ(m.shownScreen(), MMHandler::kLevelChoice);
    m.tap(m.paths().levelPlay);
    if (m.hasLevelSelectionTemplate()) {
        // The first level of an install asks for the difficulty first.
        EXPECT_TRUE(m.shown(m.screenPath(MMHandler::kDifficulty)));
    } else {
        // Without a level selection on the screen nothing starts and the screen stays.
        EXPECT_EQ(m.shownScreen(), MMHandler::kLevelChoice);
    }
    EXPECT_EQ(m.activeScene(), "MM");
}

TEST(PlayWalk, EveryBackButtonReturnsAlongTheWalk) {
    Menu m;
    m.tap("Canvas/Home/Play");
    m.tap("Canvas/ModeSelection/Back");
    EXPECT_EQ(m.shownScreen(), MMHandler::kHome);
    EXPECT_TRUE(m.shown("Canvas/Logo"));
    EXPECT_TRUE(m.shown("MenuShowcase/CutSceneAudio"));

    m.tap("Canvas/Home/Play");
    m.tap("Canvas/ModeSelection/Next");
    m.tap("Canvas/Loadout/Back");
    EXPECT_EQ(m.shownScreen(), MMHandler::kModeChoice);

    m.menu().DifficultyScreenBack(); // as the difficulty list's back button does
    EXPECT_EQ(m.shownScreen(), -2) << "the level screen opens over the one that was up";
    // Starts from a fresh menu, since two screens are up now and the next steps need one at a
    // time.
    m.reload();
    m.menu().BtnOnWeaponStoreClick();
    m.tap("Canvas/Loadout/Play");
    m.s.object(m.screenPath(MMHandler::kDifficulty)).setActive(true); // as the level selection shows it
    m.tap(m.paths().difficultyBack);
    EXPECT_EQ(m.shownScreen(), MMHandler::kLevelChoice);
}

TEST(PlayWalk, StoreDemoAndDirectStartLoadTheirScenes) {
    Menu m;
    m.tap("Canvas/Home/Store");
    m.s.step(3);
    EXPECT_TRUE(m.loadRequested("WeaponSelection")) << m.s.log().dump();
    if (m.activeScene() != "MM") m.reload();

    m.holder().selectedLevelID = 6;
    m.menu().BtnOnDemoEnvSelection();
    m.s.step(3);
    EXPECT_EQ(m.holder().selectedLevelID, 0);
    EXPECT_EQ(m.store().getInt("MMTutorial"), 1);
    EXPECT_TRUE(m.loadRequested("WarhouseEnvironment"));
    if (m.activeScene() != "MM") m.reload();

    m.s.log().clear();
    m.menu().DirectInGameplay();
    m.s.step(3);
    EXPECT_TRUE(m.loadRequested("GamePlay_Env_1"));
    EXPECT_EQ(m.store().getInt("isOnce"), 1);
    if (m.activeScene() != "MM") m.reload();
    // Load errors are read from the log, so the first start's error has to go before the second
    // start is judged. Two checks follow: the active scene catches a load that succeeds, the log
    // one that fails.
    m.s.log().clear();
    m.menu().DirectInGameplay();
    m.s.step(3);
    EXPECT_EQ(m.activeScene(), "MM") << "only once per install";
    EXPECT_FALSE(m.missingSceneRequested("GamePlay_Env_1")) << "only once per install";
}

TEST(PlayWalk, AnEnvironmentOutsideTheSceneListIsReportedAndLoadsNothing) {
    Menu m;
    // The list holds ten scenes, indices 0 to 9, so 12 lies past its end.
    m.holder().selectedEnvID = 12;
    m.menu().TriggerGameplay();
    m.s.step(3);
    EXPECT_TRUE(
        m.s.log().contains("no environment scene is configured for environment 12", eng::LogLevel::Error));
    EXPECT_FALSE(m.shown("Canvas/LoadingScreen"));
    EXPECT_EQ(m.activeScene(), "MM");
}

TEST(MenuAds, InterstitialsOnlyOnceALevelWasPlayed) {
    Menu m({.ads = true});
    eng::AdService& service = *eng::AdService::instance();
    ShownAds shown;
    // firstad is unset at this point, so both this call and the one from the mode screen must load
    // nothing and show nothing.
    m.menu().TriggerAds(0);
    m.tap("Canvas/Home/Play"); // the mode screen asks too
    EXPECT_FALSE(service.isInterstitialAvailable(1)) << "nothing asked for before the first level";
    EXPECT_TRUE(shown.placements.empty());

    m.store().setInt("firstad", 1);
    m.menu().TriggerAds(0);
    EXPECT_TRUE(service.isInterstitialAvailable(1)) << "none was ready, so one is loaded for next time";
    // The call before found no ad and loaded one; this one shows it. With nothing loaded
    // beforehand, an ad thus takes two triggers, one to load and one to show.
    m.menu().TriggerAds(0);
    ShownAds::closeInterstitial(m);
    EXPECT_EQ(shown.placements, std::vector<int>{1});
    EXPECT_TRUE(service.bannerVisible()) << "the menu shows its banner";
}
