// The mode panel: latched unlocks, the preselection of Solo, the analytics texts, and the two
// modes that live in scenes of their own.

#include "menu_fixture.h"

#include "game/shell/sound_handler_script.h"

using game::MMHandler;
using menutest::Menu;

namespace {

struct Lockable {
    const char* card;
    const char* latchKey;
};
const Lockable kBomb{"Canvas/ModeSelection/BombDiffusal", "ForceBombDiffusalUnlock"};
const Lockable kFlag{"Canvas/ModeSelection/CaptureTheFlag", "ForceCaptureTheFlagModeUnlock"};
const Lockable kStickMan{"Canvas/ModeSelection/StickMan", "ForceStickManUnlock"};
const Lockable kBattleground{"Canvas/ModeSelection/Battleground", "ForceBattleGroundUnlocked"};

bool open(Menu& m, const Lockable& mode) {
    const bool interactable = m.s.component<eng::Button>(mode.card).interactable;
    const bool lockShown = m.s.object(std::string(mode.card) + "/Lock").activeSelf();
    EXPECT_NE(interactable, lockShown) << mode.card << ": the lock and the button disagree";
    return interactable;
}

void openModeScreen(Menu& m) {
    m.menu().BtnHomeClick();
    m.tap("Canvas/Home/Play");
    ASSERT_EQ(m.shownScreen(), MMHandler::kModeChoice);
}

} // namespace

TEST(ModeUnlocks, OpenAboveTheirSoloThresholdAndLatch) {
    struct Case {
        Lockable mode;
        int env1;
        bool opens;
    };
    // The scene's thresholds: 5, 20, 30 and 10 levels of the first Solo environment.
    for (Case c : {Case{kBomb, 5, false}, Case{kBomb, 6, true}, Case{kFlag, 20, false}, Case{kFlag, 21, true},
                   Case{kStickMan, 30, false}, Case{kStickMan, 31, true}, Case{kBattleground, 10, false},
                   Case{kBattleground, 11, true}}) {
        Menu m;
        m.store().setInt("Env_1", c.env1);
        openModeScreen(m);
        EXPECT_EQ(open(m, c.mode), c.opens) << c.mode.card << " at Env_1 " << c.env1;
        EXPECT_EQ(m.store().getInt(c.mode.latchKey), c.opens ? 1 : 0)
            << c.mode.card << " at Env_1 " << c.env1;
        if (!c.opens) continue;
        // The unlock survives any later change of the ladder.
        m.store().setInt("Env_1", 1);
        m.reload();
        openModeScreen(m);
        EXPECT_TRUE(open(m, c.mode)) << c.mode.card << " after Env_1 went back to 1";
    }
}

TEST(ModeUnlocks, MissionGiftsOpenStickManAndTheBattlegroundBelowTheirThresholds) {
    Menu m;
    m.store().setInt("ForceStickManUnlock", 1);
    m.store().setInt("ForceBattleGroundUnlocked", 1);
    openModeScreen(m);
    EXPECT_TRUE(open(m, kStickMan));
    EXPECT_TRUE(open(m, kBattleground));
    EXPECT_FALSE(open(m, kBomb));
    EXPECT_FALSE(open(m, kFlag));
}

TEST(ModeUnlocks, AFreshInstallHasOnlyTheAlwaysOpenModes) {
    Menu m;
    openModeScreen(m);
    for (const Lockable& mode : {kBomb, kFlag, kStickMan, kBattleground})
        EXPECT_FALSE(open(m, mode)) << mode.card;
    for (const char* card : {"Solo", "TDM", "Survival"})
        EXPECT_TRUE(m.s.component<eng::Button>(std::string("Canvas/ModeSelection/") + card).interactable)
            << card;
    // A locked card takes the tap and does nothing.
    m.tap(kBomb.card);
    EXPECT_EQ(m.holder().selectedMode, game::kModeSolo);
    m.tap(kStickMan.card);
    m.s.step();
    EXPECT_EQ(m.activeScene(), "MM");
}

TEST(ModeSelection, EveryOpeningResetsToSoloAndSendsTheTextsAsWritten) {
    Menu m;
    const size_t start = m.events().size();
    openModeScreen(m);
    m.tap("Canvas/ModeSelection/TDM");
    EXPECT_EQ(m.holder().selectedMode, game::kModeTdm);
    EXPECT_TRUE(m.shown("Canvas/ModeSelection/TDM/Selected"));
    EXPECT_FALSE(m.shown("Canvas/ModeSelection/Solo/Selected"));
    m.tap("Canvas/ModeSelection/Next");
    m.tap("Canvas/Loadout/Back"); // the mode panel opens again
    EXPECT_EQ(m.holder().selectedMode, game::kModeSolo);
    EXPECT_TRUE(m.shown("Canvas/ModeSelection/Solo/Selected"));
    EXPECT_FALSE(m.shown("Canvas/ModeSelection/TDM/Selected"));
    const std::vector<std::string> expected = {"Mode :  0  Selected", "On Mode Selection ",
                                               "Mode :  1  Selected", "TDM Mode",
                                               "Mode :  0  Selected", "On Mode Selection "};
    EXPECT_EQ(m.eventsSince(start), expected);
}

TEST(ModeSelection, StickManAndBattlegroundLoadTheirScenesWithTheMusicMutedUntilBack) {
    struct Case {
        Lockable mode;
        const char* scene;
    };
    for (Case c : {Case{kStickMan, "MainMenu"}, Case{kBattleground, "BattlegroundEditor"}}) {
        Menu m;
        m.store().setInt(c.mode.latchKey, 1);
        openModeScreen(m);
        eng::AudioSource* bg = game::SoundHandlerScript::Insatnce->bgSource.get();
        ASSERT_NE(bg, nullptr);
        m.tap(c.mode.card);
        EXPECT_EQ(m.activeScene(), c.scene);
        EXPECT_TRUE(bg->mute);
        EXPECT_TRUE(m.s.component<eng::Text>("Canvas/Soon").text == "COMING SOON")
            << "said plainly on screen";
        m.tap("Canvas/Back");
        EXPECT_EQ(m.activeScene(), "MM");
        EXPECT_FALSE(bg->mute);
        EXPECT_TRUE(m.s.log().errors().empty()) << m.s.log().dump();
    }
}
