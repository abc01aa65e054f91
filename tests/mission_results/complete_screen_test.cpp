// The mission complete screen: the payment and its count, the next level and environment
// unlocks, the gifts and their pop-ups, the next-level button.

#include "results_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/store/store_module.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using game::kScreenComplete;
using game::MissionCompleteHandlerScript;
using resultstest::Entry;
using resultstest::ResultLevel;

namespace {

// Reads the preference store, so the checks see what was saved and not what the screen displays.
int stored(const char* key) {
    return eng::prefs().getInt(key);
}

const char* const kCoins = "Screens/Complete/Panel/Coins/Value";

} // namespace

// The payment and its display are separate. The full sum is stored as soon as the screen opens,
// while the label starts at 0 and climbs by a tenth of it, 3600 / 10 = 360, each round.
TEST(MissionComplete, SixKillsAndTwoHeadshotsPay3600AtOnceAndCountUpInTenRounds) {
    ResultLevel m;
    const int before = stored("haveCoins");
    m.finish(kScreenComplete, 6, 2);
    EXPECT_EQ(stored("haveCoins"), before + 3600) << "saved before the count starts";
    EXPECT_EQ(MissionCompleteHandlerScript::rewardVid, 3600);
    EXPECT_EQ(m.text("Screens/Complete/Panel/Kills/Value"), "6");
    EXPECT_EQ(m.text("Screens/Complete/Panel/Headshots/Value"), "2");
    EXPECT_EQ(m.text(kCoins), "0");

    // Rounds of 360, 0.05 s of real time apart, while the game behind stands still.
    std::vector<std::string> shown{m.text(kCoins)};
    // Steps real time, since game time is stopped behind the screen. A text is noted only when it
    // differs from the last one, so the list doesn't depend on how many frames a round takes, but
    // a skipped or repeated round would show.
    for (int frame = 0; frame < 50; ++frame) {
        m.s.stepReal(1);
        if (shown.empty() || shown.back() != m.text(kCoins)) shown.push_back(m.text(kCoins));
    }
    const std::vector<std::string> expected{"0",    "360",  "720",  "1080", "1440", "1800",
                                            "2160", "2520", "2880", "3240", "3600"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(stored("haveCoins"), before + 3600) << "the count only shows what was paid";

    // The victory jingle plays on the music source.
    game::SoundHandlerScript& shs = *game::SoundHandlerScript::Insatnce;
    EXPECT_EQ(shs.bgSource->clip.path(), shs.missionCompleteFailedClips.at(0).path());
    EXPECT_EQ(m.count("Solo Mode0 Level 1 Completed"), 1);
}

// Level ids count from 0, while the stored number and the event name count from 1. A win raises
// the number only if it equals the id plus one: id 2 with 3 stored gives 4, but id 0 with 4 stored
// is a replay and leaves it. Each mode has its own key, and the win of id 41 still moves its
// number from 42 to 43.
TEST(MissionComplete, ANewestLevelWonUnlocksTheNextOneOfItsLadderAReplayNothing) {
    struct Case {
        Entry entry;
        const char* key;
        int before, after;
        const char* event;
    };
    const Case cases[] = {
        {{0, 0, 2}, "Env_1", 3, 4, "Solo Mode0 Level 3 Completed"},
        {{0, 0, 0}, "Env_1", 4, 4, "Solo Mode0 Level 1 Completed"}, // a replay
        {{0, 0, 41}, "Env_1", 42, 43, "Solo Mode0 Level 42 Completed"},
        {{2, 0, 0}, "Env_11", 1, 2, "Bomb Diffusal Mode0 Level 1 Completed"},
        {{2, 0, 3}, "Env_11", 7, 7, "Bomb Diffusal Mode0 Level 4 Completed"},
        {{3, 0, 4}, "Env_111", 5, 6, "Capture The Flag Mode0 Level 5 Completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ResultLevel m(c.entry);
        // Has to be written before finish(), which is where the win is compared with the stored
        // progress.
        eng::prefs().setInt(c.key, c.before);
        m.finish(kScreenComplete, 1, 0);
        EXPECT_EQ(stored(c.key), c.after);
        EXPECT_EQ(m.count(c.event), 1);
        // The other ladders stay where they were.
        for (const char* other : {"Env_1", "Env_11", "Env_111", "Env_2"})
            if (std::string(other) != c.key) {
                // 1 is the value these keys have in a new ResultLevel, so any other number means
                // that the win reached into another ladder.
                EXPECT_EQ(stored(other), 1) << other;
            }
    }
}

// The rules are tried in the order Env_2, Env_3, Env_4, each needing 15, and the first that holds
// ends the search. In the first row all three qualify but only environment 4 opens; in the second
// Env_2 is one short, so Env_3 opens 5 and the 20 in Env_4 is ignored. The third rule opens 6 and
// 7 together.
TEST(MissionComplete, OnlyTheFirstEnvironmentRuleThatHoldsUnlocks) {
    struct Case {
        int env2, env3, env4;
        std::vector<int> unlocked; // of environments 4..7
    };
    const Case cases[] = {
        {15, 15, 15, {1, 0, 0, 0}},
        {14, 15, 20, {0, 1, 0, 0}},
        {3, 14, 15, {0, 0, 1, 1}},
        {14, 14, 14, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ResultLevel m;
        eng::prefs().setInt("Env_2", c.env2);
        eng::prefs().setInt("Env_3", c.env3);
        eng::prefs().setInt("Env_4", c.env4);
        m.finish(kScreenComplete, 0, 0);
        std::vector<int> unlocked;
        for (int env = 4; env <= 7; ++env)
            unlocked.push_back(stored(("isEnv_" + std::to_string(env)).c_str()));
        EXPECT_EQ(unlocked, c.unlocked) << c.env2 << " " << c.env3 << " " << c.env4;
    }
}

// In this mode the reward is team B's score as it stands. The four kills and the headshot passed
// to finish() must not change the sum.
TEST(MissionComplete, CaptureTheFlagPaysThePlayerSidesScore) {
    ResultLevel m({3, 0, 9});
    const int before = stored("haveCoins");
    // Set before finish(), because the payment is made there.
    m.gm().teamBScore = 1300;
    m.finish(kScreenComplete, 4, 1);
    EXPECT_EQ(stored("haveCoins"), before + 1300) << "not the kill formula";
    EXPECT_EQ(MissionCompleteHandlerScript::rewardVid, 1300);
    m.runCoinCount();
    EXPECT_EQ(m.text(kCoins), "1300");
    EXPECT_FALSE(m.shown("Screens/Complete/Panel/Buttons/Next")) << "level 10 is the last flag level";
}

// Each test wins levels through win() and then compares the store with a snapshot taken just
// before the screen opened, so that only the gift itself is measured.
class Gifts : public ::testing::Test {
protected:
    // The gift table of these tests: level id -> gift type.
    static void giftTable(ResultLevel& m) {
        // The two lists are read in pairs: level id 6 is the fifth entry and gets type 2, the
        // weapon. Levels 1 and 4 share type 5 and still unlock different modes, so for that type
        // the level matters too.
        m.complete().rewardedLevelCount = {1, 2, 3, 4, 6, 7, 8};
        m.complete().rewardType = {5, 0, 1, 5, 2, 4, 9};
    }
    // Plays and wins the level; gained() then tells what the win added to a key.
    void win(ResultLevel& m, Entry entry) {
        // The order counts: the table is put in after the level has been started, on the screen
        // that will use it, and the snapshot comes last before finish(), so nothing that play()
        // stores is taken for a gift.
        m.play(entry);
        giftTable(m);
        before_.clear();
        for (const char* key : kGiftKeys)
            before_[key] = stored(key);
        m.finish(kScreenComplete, 0, 0);
    }
    // Only meaningful for the keys in kGiftKeys. Another key has no snapshot, reads as 0 there,
    // and would return its whole stored value.
    int gained(const char* key) { return stored(key) - before_[key]; }

    static constexpr const char* kGiftKeys[] = {"haveGrenades", "haveHealthKit", "ForceBattleGroundUnlocked",
                                                "ForceStickManUnlock"};
    std::map<std::string, int> before_;
    static constexpr const char* kReward = "Screens/Complete/Reward";
    static constexpr const char* kItem = "Screens/Complete/Reward/Panel/Body/Item";
    static constexpr const char* kWeapon = "Screens/Complete/Reward/Panel/Body/Weapon";
    static constexpr const char* kMode = "Screens/Complete/Reward/Panel/Body/Mode";
};

// Both wins share one ResultLevel, so the second finds the weapon already owned from the first and
// falls back to the health kits.
TEST_F(Gifts, TheWeaponIsGivenOnceThenTheSameLevelGivesHealthKits) {
    ResultLevel m;
    win(m, {0, 0, 6});
    EXPECT_EQ(stored("GUN"), 1);
    EXPECT_EQ(stored("CQ16"), 1);
    EXPECT_EQ(stored("EquipedWeaponID"), MissionCompleteHandlerScript::kGiftWeaponSlot);
    EXPECT_EQ(gained("haveHealthKit"), 0);
    EXPECT_TRUE(m.shown(kReward));
    EXPECT_TRUE(m.shown(kWeapon));
    EXPECT_FALSE(m.shown(kItem));

    // A different slot is stored so that equipping the gift a second time would be noticed.
    eng::prefs().setInt("EquipedWeaponID", 3); // the player equips something else
    win(m, {0, 0, 6});
    EXPECT_EQ(stored("EquipedWeaponID"), 3) << "not equipped again";
    EXPECT_EQ(gained("haveHealthKit"), 2);
    EXPECT_TRUE(m.shown(kItem));
    EXPECT_FALSE(m.shown(kWeapon));
    EXPECT_EQ(m.text(std::string(kItem) + "/Text"), "2 Health Kits.");
    EXPECT_EQ(m.hud(std::string(kItem) + "/Icon").getComponent<eng::Image>()->sprite.path(),
              m.complete().icons.at(1).path());
}

// Each case starts from its own ResultLevel, so no gift carries over. Mode 2 on level 1 has an
// entry in the table and still gets nothing, which shows that the mode is checked as well as the
// level.
TEST_F(Gifts, ItemAndModeGiftsAndTheirPopUps) {
    struct Case {
        Entry entry;
        const char* key; // what the gift adds to or sets; null: nothing
        int value;
        const char* panel; // the pop-up shown; null: none
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 2}, "haveGrenades", 2, kItem, "2 Grenades."},
        {{0, 0, 3}, "haveHealthKit", 2, kItem, "2 Health Kits."},
        {{0, 0, 7}, "haveHealthKit", 2, kItem, "2 Health Kits."}, // the second weapon is never due
        {{0, 0, 1}, "ForceBattleGroundUnlocked", 1, kMode, "BUILD YOUR BATTLEGROUND MODE UNLOCKED!"},
        {{0, 0, 4}, "ForceStickManUnlock", 1, kMode, "STICKMAN MODE UNLOCKED!"},
        {{2, 0, 1}, nullptr, 0, nullptr, nullptr}, // mode gifts are Solo only
        {{0, 0, 8}, nullptr, 0, nullptr, nullptr}, // an unknown gift type
        {{0, 0, 0}, nullptr, 0, nullptr, nullptr}, // a level without a gift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.entry.mode << " level " << c.entry.level);
        ResultLevel m;
        win(m, c.entry);
        // Goes through all the keys, so a gift that also touched another one would fail. The null
        // test comes first in the condition because a std::string can't be made from a null
        // pointer.
        for (const char* key : kGiftKeys)
            EXPECT_EQ(gained(key), c.key && std::string(key) == c.key ? c.value : 0) << key;
        EXPECT_EQ(m.shown(kReward), c.panel != nullptr);
        // Without a pop-up there is no panel name to compare or text to read, and the lines below
        // would use a null pointer.
        if (!c.panel) continue;
        for (const char* panel : {kItem, kWeapon, kMode})
            EXPECT_EQ(m.shown(panel), std::string(panel) == c.panel) << panel;
        EXPECT_EQ(m.text(std::string(c.panel) + "/Text"), c.text);
    }
}

TEST(MissionComplete, NextGoesToTheFollowingLevelExceptAfterTheLast) {
    {
        // Each half has its own block, so the first level is torn down before the second is built.
        ResultLevel m({0, 0, 3});
        m.finish(kScreenComplete, 2, 0);
        m.runCoinCount();
        ASSERT_TRUE(m.shown("Screens/Complete/Panel/Buttons/Next"));
        eng::test::Scenario& s = m.s;
        ASSERT_TRUE(eng::UiSystem::of(s.world()).tap(m.hud("Screens/Complete/Panel/Buttons/Next")));
        // The tap only starts the change of level. The loading cover is found again at each try
        // instead of being held by pointer across the change, and the checks wait until it is
        // gone.
        ASSERT_TRUE(s.stepUntil([&] { return !s.find("InLevelUI/Loading")->activeSelf(); }, 120));
        EXPECT_EQ(game::MMStatsHolder::Instance->selectedLevelID, 4);
        EXPECT_FALSE(m.shown("Screens/Complete")) << "a fresh level";
        // The id is now 4, and the label shows it counted from 1.
        EXPECT_EQ(m.text("HUD/LevelPanel/Level"), "Level : 5");
    }
    {
        ResultLevel m({0, 0, 41});
        m.finish(kScreenComplete, 2, 0);
        EXPECT_FALSE(m.shown("Screens/Complete/Panel/Buttons/Next")) << "level 42 is the last";
    }
}
