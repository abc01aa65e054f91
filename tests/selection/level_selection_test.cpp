/*
 * Drives the level choice screen as a player would and checks what it shows, stores and loads.
 * Each test builds its own Menu, writes the saved values it needs, shows the screen with
 * openLevels and taps widgets by path. It then compares buttons and texts with the shared stats,
 * the saved data and the hub's call log. Saved values go in after the Menu is built, because its
 * constructor writes the first-run values, and before the screen is shown. A test that changes
 * mode or saved data midway hides screen 2 first, so that showing it again is a real activation.
 * The last tests cover the difficulty list and the Submit key.
 */
#include "selection_fixture.h"

#include "engine/input/input_module.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/selection/difficulty_script.h"
#include "game/selection/environment_progress_bar.h"

#include <nlohmann/json.hpp>

using seltest::Menu;

namespace {

// Values for selectedMode, passed through openLevels. They are not consecutive, so loops name the
// modes instead of counting.
constexpr int kSolo = 0, kBomb = 2, kFlag = 3;

// Picks the saved-progress key for a mode: solo uses ladder 1, bomb 2 and anything else 3. env is
// one-based like the button names, so ladderKey(kFlag, 2) asks for environment 2 on ladder 3,
// although selectedEnvID is 1 for that environment.
std::string ladderKey(int mode, int env) {
    const int ladder = mode == kSolo ? 1 : mode == kBomb ? 2 : 3;
    return game::envLevelsKey(env, ladder);
}

} // namespace

TEST(LevelSelection, FreshInstallOpensLevelOneOfTheFirstThreeEnvironmentsInEveryMode) {
    Menu m;
    for (int mode : {kSolo, kBomb, kFlag}) {
        m.openLevels(mode);
        EXPECT_EQ(m.openLevelCount(), 1) << "mode " << mode;
        EXPECT_EQ(m.highlightedLevel(), 0);
        EXPECT_EQ(m.stats->selectedLevelID, 0);
        EXPECT_EQ(m.stats->selectedEnvID, 0);
        for (int env = 1; env <= 7; ++env) {
            const std::string button = "LevelScreen/Environments/Env " + std::to_string(env);
            const bool open = env <= 3;
            EXPECT_EQ(m.comp<eng::Button>(button).interactable, open) << button;
            EXPECT_EQ(m.obj(button + "/Lock").activeSelf(), !open) << button;
        }
        // Without hiding the screen, the next openLevels would set an already active object
        // active, and the new mode would not get a fresh opening.
        m.hub->set(2, false);
    }
    m.openLevels(kSolo);
    // level() takes a zero-based index while names and labels count from one. Index 41 is
    // therefore "Level 42", and it lies on Page2, which starts at index 21.
    EXPECT_EQ(m.comp<eng::Text>(Menu::level(0) + "/Label").text, "LEVEL 1");
    EXPECT_EQ(m.comp<eng::Text>(Menu::level(41) + "/Label").text, "LEVEL 42");
    EXPECT_EQ(m.comp<eng::Text>("LevelScreen/Description/Text").text, m.levels().envDescription.at(0));
}

TEST(LevelSelection, PreselectsTheNewestPlayableLevel) {
    struct Case {
        int ladder;
        int open;        // level buttons unlocked
        int preselected; // highlighted and in selectedLevelID
    };
    // 43 is the value after the last level was won: still index 41. An absent key (0) keeps the
    // highlight on the first button instead of reading before the list.
    const Case cases[] = {{1, 1, 0}, {7, 7, 6}, {41, 41, 40}, {42, 42, 41}, {43, 42, 41}, {0, 0, 0}};
    for (int mode : {kSolo, kBomb, kFlag})
        for (const Case& c : cases) {
            Menu m;
            // Only environment 2 gets the case's value, so the tap below must switch to it before
            // anything is measured; the screen opens on environment 1.
            eng::prefs().setInt(ladderKey(mode, 2), c.ladder);
            m.openLevels(mode);
            m.tap("LevelScreen/Environments/Env 2");
            EXPECT_EQ(m.stats->selectedEnvID, 1);
            SCOPED_TRACE("mode " + std::to_string(mode) + ", ladder " + std::to_string(c.ladder));
            // The open count stops at the 42 buttons, and the preselected index is one less, but
            // at least 0. Ladder 7 gives 7 open and index 6; ladder 0 gives none open and still
            // index 0.
            EXPECT_EQ(m.openLevelCount(), c.open);
            EXPECT_EQ(m.highlightedLevel(), c.preselected);
            EXPECT_EQ(m.stats->selectedLevelID, c.preselected);
        }
}

TEST(LevelSelection, ProgressBarsShowTheShareOfOpenLevelsInEveryMode) {
    struct Case {
        int count;
        const char* text;
        float fill;
    };
    // 20 of 41 rounds down to 48%; the ladder's 42 and 43 (all won) stop at a full bar.
    const Case cases[] = {{1, "2%", 1.f / 41}, {20, "48%", 20.f / 41}, {41, "100%", 1.f}, {43, "100%", 1.f}};
    for (int mode : {kSolo, kBomb, kFlag})
        for (const Case& c : cases) {
            Menu m;
            eng::prefs().setInt(ladderKey(mode, 3), c.count);
            m.openLevels(mode);
            SCOPED_TRACE("mode " + std::to_string(mode) + ", count " + std::to_string(c.count));
            EXPECT_EQ(m.comp<eng::Text>("LevelScreen/Environments/Env 3/Percent").text, c.text);
            EXPECT_FLOAT_EQ(m.comp<eng::Image>("LevelScreen/Environments/Env 3/Progress/Fill").fillAmount,
                            c.fill);
            // Environment 1 keeps its first-run value, which shows that each bar reads its own
            // environment's ladder.
            EXPECT_EQ(m.comp<eng::Text>("LevelScreen/Environments/Env 1/Percent").text, "2%")
                << "fresh ladder";
        }
}

TEST(LevelSelection, AnEnvironmentPastFifteenLevelsOpensTheLastFour) {
    Menu m;
    // 15 is the last value that keeps environments 4 to 7 shut; 16 opens all four together. The
    // screen is hidden and shown again between the two so that it looks at the new value.
    eng::prefs().setInt("Env_2", 15);
    m.openLevels(kSolo);
    EXPECT_FALSE(m.comp<eng::Button>("LevelScreen/Environments/Env 4").interactable);
    m.hub->set(2, false);
    eng::prefs().setInt("Env_2", 16);
    m.openLevels(kSolo);
    for (int env = 4; env <= 7; ++env) {
        // The unlock must reach saved data as one flag per environment, as well as enabling the
        // button.
        EXPECT_EQ(eng::prefs().getInt("isEnv_" + std::to_string(env)), 1);
        EXPECT_TRUE(m.comp<eng::Button>("LevelScreen/Environments/Env " + std::to_string(env)).interactable);
    }
    ASSERT_TRUE(m.tap("LevelScreen/Environments/Env 7"));
    EXPECT_EQ(m.stats->selectedEnvID, 6);
    EXPECT_TRUE(m.obj("LevelScreen/Environments/Env 7/Highlight").activeSelf());
    EXPECT_FALSE(m.obj("LevelScreen/Environments/Env 1/Highlight").activeSelf());
}

TEST(LevelSelection, TheFirstLevelOfAnInstallAsksForTheDifficultyOnce) {
    Menu m;
    const auto dataDir = m.s.contentDir() / "data";
    // The content folder is named after the process id and is not emptied between tests of one
    // run. Clearing data before analytics starts keeps earlier lines out of the exact comparison
    // at the end.
    std::filesystem::remove_all(dataDir);
    eng::ServicesModule::of(m.s.world()).analytics().initialize(dataDir, "key", "secret", true);
    // A ladder of 3 opens indexes 0 to 2, so both level taps below land on enabled buttons.
    eng::prefs().setInt("Env_1", 3);
    m.openLevels(kSolo);

    ASSERT_TRUE(m.tap(Menu::level(1)));
    EXPECT_EQ(m.stats->selectedLevelID, 1);
    EXPECT_TRUE(m.shown("DifficultyScreen")) << "the first start asks first";
    EXPECT_FALSE(m.shown("Loading"));
    // The flag is set as soon as the question appears, before any answer. That is why going back
    // without choosing is enough to skip it next time.
    EXPECT_EQ(eng::prefs().getInt("ShowingDifficultyFirst"), 1);
    EXPECT_EQ(m.hub->calls.front(), "OnBtnPlayClick") << "the level button walks the hub's Play";
    // Ten more frames must not change the scene: loading waits for as long as the question is
    // open.
    m.s.step(10);
    EXPECT_EQ(m.activeScene(), "Menu");

    // Backing out and in again does not ask again: the next start loads at once.
    ASSERT_TRUE(m.tap("DifficultyScreen/Back"));
    EXPECT_FALSE(m.shown("DifficultyScreen"));
    ASSERT_TRUE(m.tap(Menu::level(2)));
    EXPECT_FALSE(m.shown("DifficultyScreen"));
    EXPECT_TRUE(m.shown("Loading"));

    float lastFill = 0.f;
    bool grew = false;
    ASSERT_TRUE(m.s.stepUntil(
        [&] {
            // The scene check comes first, so the loading bar is looked up only while Menu is
            // still the active scene.
            if (m.activeScene() != "Menu") return true;
            const float fill = m.comp<eng::Image>("Loading/Bar/Fill").fillAmount;
            // One frame with a larger fill than the frame before is enough; the result then stays
            // true for the rest of the load.
            grew = grew || fill > lastFill;
            lastFill = fill;
            return false;
        },
        30));
    EXPECT_TRUE(grew) << "the bar follows the load";
    EXPECT_EQ(m.activeScene(), "GamePlay_Env_1");

    std::ifstream log(dataDir / "analytics.jsonl");
    std::vector<std::string> texts;
    for (std::string line; std::getline(log, line);)
        texts.push_back(nlohmann::json::parse(line)["text"]);
    // Logged environments are zero-based and levels one-based, so index 1 becomes "Env 0 Level 2".
    // The first click is logged too, though it led to the question and not to a load.
    EXPECT_EQ(texts, (std::vector<std::string>{"Env 0 Level 2 Clicked", "Env 0 Level 3 Clicked"}));
}

TEST(LevelSelection, ChoosingADifficultyStoresItAndLoadsTheChosenEnvironment) {
    Menu m;
    m.openLevels(kBomb);
    m.tap("LevelScreen/Environments/Env 3");
    m.tap(Menu::level(0));
    ASSERT_TRUE(m.shown("DifficultyScreen"));
    // The choice itself continues the start: it stores index 2 in both the stats and the saved
    // data and begins loading, with no second press of Play.
    ASSERT_TRUE(m.tap("DifficultyScreen/Panel/Hard"));
    EXPECT_EQ(m.stats->selectedDifficulty, 2);
    EXPECT_EQ(eng::prefs().getInt("DifficultySet"), 2);
    EXPECT_TRUE(m.shown("Loading"));
    ASSERT_TRUE(m.s.stepUntil([&] { return m.activeScene() != "Menu"; }, 30));
    EXPECT_EQ(m.activeScene(), "GamePlay_Env_3");
}

TEST(LevelSelection, CaptureTheFlagShowsTenLevelsAndHoldsTheTeamPreview) {
    Menu m;
    // Marks the difficulty question as already asked; otherwise it would come up in place of the
    // team preview.
    eng::prefs().setInt("ShowingDifficultyFirst", 1);
    eng::prefs().setInt("Env_111", 42);
    m.openLevels(kFlag);
    // Ten buttons remain even with a saved value of 42. They need no scrolling, so the scroll is
    // disabled and its area moved to the CTFSpot position.
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(m.obj(Menu::level(i)).activeSelf(), i < 10) << "level " << i;
    EXPECT_FALSE(m.comp<eng::ScrollRect>("LevelScreen/LevelArea/Scroll").enabled());
    EXPECT_EQ(m.comp<eng::RectTransform>("LevelScreen/LevelArea/Scroll").anchoredPosition,
              m.comp<eng::RectTransform>("LevelScreen/LevelArea/CTFSpot").anchoredPosition);

    // Taken before the tap, because tap also steps a frame and that frame counts towards the wait.
    const double clicked = m.s.clock().time();
    ASSERT_TRUE(m.tap(Menu::level(4)));
    EXPECT_TRUE(m.shown("CTFPreview"));
    // Teams are numbered from one, so level index 4 shows Team 5 and no other.
    for (int t = 1; t <= 10; ++t)
        EXPECT_EQ(m.shown("CTFPreview/Team " + std::to_string(t)), t == 5);
    EXPECT_FALSE(m.shown("Loading"));
    m.s.stepSeconds(2.9); // the level's wait is 3 s of game time
    EXPECT_TRUE(m.shown("CTFPreview"));
    EXPECT_FALSE(m.shown("Loading"));
    ASSERT_TRUE(m.s.stepUntil([&] { return !m.shown("CTFPreview"); }, 20));
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(m.s.clock().time() - clicked, 3.0 - 1e-6);
    EXPECT_TRUE(m.shown("Loading"));
    ASSERT_TRUE(m.s.stepUntil([&] { return m.activeScene() != "Menu"; }, 30));
    EXPECT_EQ(m.activeScene(), "GamePlay_Env_1");
}

TEST(LevelSelection, OtherModesAfterCaptureTheFlagGetTheFullGridBack) {
    Menu m;
    // Read before the flag mode is opened, since that mode moves the scroll area and this is the
    // position to return to.
    const glm::vec2 home = m.comp<eng::RectTransform>("LevelScreen/LevelArea/Scroll").anchoredPosition;
    m.openLevels(kFlag);
    m.hub->set(2, false);
    m.openLevels(kSolo);
    for (int i = 0; i < 42; ++i)
        EXPECT_TRUE(m.obj(Menu::level(i)).activeSelf()) << "level " << i;
    EXPECT_TRUE(m.comp<eng::ScrollRect>("LevelScreen/LevelArea/Scroll").enabled());
    EXPECT_EQ(m.comp<eng::RectTransform>("LevelScreen/LevelArea/Scroll").anchoredPosition, home);
}

TEST(LevelSelection, PagesSwitchAndLeavingLocksEveryLevel) {
    Menu m;
    eng::prefs().setInt("Env_1", 30);
    m.openLevels(kSolo);
    EXPECT_FALSE(m.comp<eng::Button>("LevelScreen/LevelArea/Prev").interactable);
    EXPECT_TRUE(m.shown(Menu::level(5)));
    // Index 29 is the preselected level and lies on the second page, yet the screen opens on the
    // first. The highlight comes into view only after Next.
    EXPECT_FALSE(m.shown(Menu::level(29)));
    ASSERT_TRUE(m.tap("LevelScreen/LevelArea/Next"));
    EXPECT_FALSE(m.shown(Menu::level(5)));
    EXPECT_TRUE(m.shown(Menu::level(29)));
    EXPECT_TRUE(m.obj(Menu::level(29) + "/Selected").activeSelf());
    EXPECT_FALSE(m.comp<eng::Button>("LevelScreen/LevelArea/Next").interactable);
    EXPECT_TRUE(m.comp<eng::Button>("LevelScreen/LevelArea/Prev").interactable);
    ASSERT_TRUE(m.tap("LevelScreen/LevelArea/Prev"));
    EXPECT_TRUE(m.shown(Menu::level(5)));

    ASSERT_TRUE(m.tap("LevelScreen/Header/Back"));
    EXPECT_EQ(m.hub->calls.back(), "LevelSelectionBack");
    EXPECT_FALSE(m.shown("LevelScreen"));
    // openLevelCount reads each button's and lock's own state, not its visibility, so it still
    // works while the screen is hidden.
    EXPECT_EQ(m.openLevelCount(), 0) << "a hidden level screen keeps nothing open";
}

TEST(DifficultyList, StartsFromTheSavedChoiceAndClosesAfterTheSlide) {
    Menu m;
    eng::prefs().setInt("DifficultySet", 1);
    m.openLevels(kSolo);
    m.s.step(); // the list reads the saved choice before its first frame
    // The reference is kept across the taps, so the same label has to change its text in place.
    auto& value = m.comp<eng::Text>("LevelScreen/Difficulty/Button/Value");
    EXPECT_EQ(value.text, "MEDIUM");
    EXPECT_EQ(m.stats->selectedDifficulty, 1);
    EXPECT_TRUE(m.obj("LevelScreen/Difficulty/List/Medium/Highlight").activeSelf());

    ASSERT_TRUE(m.tap("LevelScreen/Difficulty/Button"));
    EXPECT_TRUE(m.shown("LevelScreen/Difficulty/List"));
    ASSERT_TRUE(m.tap("LevelScreen/Difficulty/List/Hard"));
    EXPECT_EQ(value.text, "HARD");
    EXPECT_EQ(eng::prefs().getInt("DifficultySet"), 2);
    EXPECT_EQ(m.stats->selectedDifficulty, 2);
    EXPECT_FALSE(m.obj("LevelScreen/Difficulty/List/Medium/Highlight").activeSelf());
    EXPECT_TRUE(m.shown("LevelScreen/Difficulty/List")) << "closes once it has slid away";
    // Tapping an entry stores the choice at once, but the list stays active while it slides; 0.35
    // s is enough for it to finish.
    m.s.stepSeconds(0.35);
    EXPECT_FALSE(m.shown("LevelScreen/Difficulty/List"));
}

TEST(SelectionKeys, SubmitAndCancelWorkTheScreenOnTop) {
    Menu m;
    eng::InputSystem& input = eng::InputModule::of(m.s.world());
    // Holds the button for three frames and releases it for one. beginFrame must precede each step
    // so that the frame sees the new state, and the released frame lets the next call count as a
    // new press.
    const auto press = [&](const char* button) {
        input.setVirtualButton(button, true);
        for (int i = 0; i < 3; ++i) { // held for a few frames: one press
            input.beginFrame();
            m.s.step();
        }
        input.setVirtualButton(button, false);
        input.beginFrame();
        m.s.step();
    };
    m.openLevels(kSolo);
    press("Submit"); // Play with the newest level preselected
    EXPECT_TRUE(m.shown("DifficultyScreen"));
    EXPECT_EQ(m.hub->calls, (std::vector<std::string>{"OnBtnPlayClick"}));
    press("Submit"); // the difficulty screen's middle choice; the level screen under it rests
    EXPECT_EQ(m.stats->selectedDifficulty, 1);
    // Still one call: the second Submit was used by the difficulty screen and did not also reach
    // Play on the level screen beneath it.
    EXPECT_EQ(m.hub->calls.size(), 1u);
    EXPECT_EQ(m.activeScene(), "GamePlay_Env_1");
}

TEST(SelectionKeys, ADialogOverTheMapsTakesTheKeys) {
    Menu m;
    // All ten maps are open, so the tap meets the price check and not a lock; 50 coins are too few
    // for Map 5.
    eng::prefs().setInt("TDMID", 10);
    eng::prefs().setInt("haveCoins", 50);
    m.stats->selectedMode = game::kModeTdm;
    m.hub->set(7, true);
    m.s.step();
    ASSERT_TRUE(m.tap("TDMMapScreen/Maps/Map 5"));
    ASSERT_TRUE(m.shown("TDMMapScreen/NotEnoughCoins"));
    eng::InputSystem& input = eng::InputModule::of(m.s.world());
    input.setVirtualButton("Submit", true);
    input.beginFrame();
    m.s.step();
    EXPECT_FALSE(m.shown("TDMMapScreen/NotEnoughCoins"));
    // The hub's Play would hide this screen and show the roster, so finding it still visible after
    // the frame proves the press stopped at the dialog.
    EXPECT_TRUE(m.shown("TDMMapScreen")) << "the same press does not also play";
    EXPECT_EQ(eng::prefs().getInt("haveCoins"), 50);
}
