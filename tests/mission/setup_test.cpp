// Entering the level: the set-up per mode, its analytics texts, the enemy target, and a scene
// started without the menu.

#include "mission_fixture.h"

#include "game/mission/level/level_placemenet_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/store/store_module.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"

#include <gtest/gtest.h>

#include <set>

using missiontest::Entry;
using missiontest::MissionLevel;

namespace {

// Reads the object's own switch, whatever its parents are doing, unlike MissionLevel::shown, which
// also needs the parents to be active.
bool active(const MissionLevel& m, const char* path) {
    return m.s.object(path).activeSelf();
}

} // namespace

// Each case enters a fresh level through the menu's state. Levels are stored from 0 but reported
// from 1, so level 6 sends "Level 7". Mode 7 matches no mode and must switch on nothing and send
// nothing.
TEST(MissionSetUp, EachModeSwitchesItsHoldersAndSendsItsStartedText) {
    struct Case {
        Entry entry;
        // The complete list in order, so an extra event fails the case just as a missing one does.
        std::vector<std::string> texts;
        std::vector<const char*> activated;
        bool setsTimeScale;
    };
    const Case cases[] = {
        {{.mode = 0, .env = 0, .level = 0}, {"Solo Mode0 Level 1 Started"}, {"Mode Holders/Solo"}, true},
        {{.mode = 0, .env = 0, .level = 6}, {"Solo Mode0 Level 7 Started"}, {"Mode Holders/Solo"}, true},
        // TDM: the level number follows the label directly and no second event is sent.
        {{.mode = 1, .env = 0, .level = 2},
         {"Team Dath Match Mode3 Started"},
         {"Mode Holders/TDM Manager", "Mode Holders/TDM Map"},
         false},
        {{.mode = 4, .env = 0, .level = 0},
         {"Survival mode Started"},
         {"Mode Holders/Survival Manager", "Mode Holders/Survival Arena", "Mode Holders/Survival Kills",
          "Mode Holders/Survival Companions", "Mode Holders/Pick Ups"},
         false},
        {{.mode = 3, .env = 0, .level = 1},
         {"Capture The Flag0 Level 2 Started"},
         {"Mode Holders/Capture The Flag"},
         true},
        {{.mode = 7, .env = 0, .level = 0}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.entry.mode) + " level " + std::to_string(c.entry.level));
        MissionLevel m(c.entry);
        EXPECT_EQ(m.analyticsTexts(), c.texts);
        for (const char* holder : c.activated)
            EXPECT_TRUE(active(m, holder)) << holder;
        // Looks at the main holder of each mode and expects it off unless the case lists it.
        // Comparing through string_view matches the characters of the names, not the addresses of
        // the literals.
        for (const char* holder : {"Mode Holders/Solo", "Mode Holders/TDM Manager",
                                   "Mode Holders/Survival Manager", "Mode Holders/Capture The Flag"})
            if (std::find(c.activated.begin(), c.activated.end(), std::string_view(holder)) ==
                c.activated.end()) {
                EXPECT_FALSE(active(m, holder)) << holder << " belongs to another mode";
            }
        // Survival hides the bomb timer object; the others leave it to the bomb mode.
        EXPECT_FALSE(m.shown("HUD/BombTimer"));
        EXPECT_TRUE(m.s.log().errors().empty()) << m.s.log().dump();
    }
}

namespace {

// A bomb level built in code: the bomb holder carries the level layout table, as an
// environment's level layout does.
struct BombLevel {
    // Members are built in the order written, so the scenario must stay first: the others are
    // created inside it. Analytics comes next, ahead of the level manager that sends to it.
    eng::test::Scenario s;
    std::filesystem::path analytics = missiontest::startAnalytics(s);
    game::MMStatsHolder& msh = s.createWith<game::MMStatsHolder>("MMStatsHolder");
    eng::SceneObject& holder = s.create("Bomb Holder");
    game::LevelPlacemenetManager* table = nullptr;
    eng::SceneObject& managerObject = s.create("Level Manager");
    game::GameManagerScript* gm = nullptr;
    eng::Text& counter = s.createWith<eng::Text>("Counter");
    eng::SceneObject& bombCounter = s.create("Bomb Counter");
    eng::Text& bombCounterText = s.createWith<eng::Text>("Text", &bombCounter);

    explicit BombLevel(int level) {
        msh.selectedMode = 2;
        msh.selectedLevelID = level;
        holder.setActive(false);
        table = &s.add<game::LevelPlacemenetManager>(holder);
        // Both tables are indexed by level: level 2 has 7 enemies and 3 bombs.
        table->EnemiesInLevel = {3, 4, 7, 9};
        table->bombInDiffusal = {1, 2, 3, 3};
        // The manager stays off until start(), which gives a test time to change the mode, the
        // seed or the text fields before the set-up reads them.
        managerObject.setActive(false);
        bombCounter.setActive(false);
        gm = &s.add<game::GameManagerScript>(managerObject);
        // The same object fills both lists: it is the holder the level switches on and the place
        // where the level tables are found.
        gm->bombDiffusal = {holder.handle()};
        gm->levelPlacementHolder = {holder.handle()};
        // One entry shorter than the other tables, which the test of a level beyond the tables
        // depends on.
        gm->totalTime = {300, 280, 260};
        gm->enemiesCounter = eng::Handle<eng::Text>(&counter);
        gm->bombDiffusalCounter = bombCounter.handle();
    }
    void start() { managerObject.setActive(true); }
};

} // namespace

// The target is 4 or 5 plus the level halved and rounded down: level 1 adds 0, level 2 adds 1, and
// level 9 adds 4, giving 8 or 9.
TEST(MissionSetUp, SoloTargetIsFourOrFivePlusHalfTheLevel) {
    struct Case {
        int level;
        std::set<int> targets;
    };
    for (const Case& c : {Case{0, {4, 5}}, Case{1, {4, 5}}, Case{2, {5, 6}}, Case{9, {8, 9}}}) {
        std::set<int> seen;
        // The seeds are fixed, so the outcome repeats from run to run. Comparing the whole set
        // afterwards fails both for a number outside the pair and for one of the pair that never
        // comes up.
        for (uint64_t seed = 1; seed <= 24; ++seed) {
            BombLevel b(c.level); // the same holders, entered as a Solo level
            // Overrides the bomb mode chosen by the constructor, which works only because start()
            // has not run yet.
            b.msh.selectedMode = 0;
            b.s.world().random().setSeed(seed);
            // BombLevel leaves the level text unset, so the Solo case supplies one of its own.
            eng::Text& levelText = b.s.createWith<eng::Text>("Level Text");
            b.gm->levelsCounters = eng::Handle<eng::Text>(&levelText);
            b.start();
            seen.insert(b.gm->totalInLevelEnemy);
            EXPECT_EQ(levelText.text, "Level : " + std::to_string(c.level + 1));
            EXPECT_FALSE(b.bombCounter.activeSelf()) << "no bomb counter outside bomb levels";
        }
        EXPECT_EQ(seen, c.targets) << "level " << c.level;
    }
}

TEST(MissionSetUp, ABombLevelTakesItsCountsAndTimeFromTheLevelTables) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        BombLevel b(2);
        b.s.world().random().setSeed(seed);
        b.start();
        EXPECT_TRUE(b.holder.activeSelf());
        // For level 2 the Solo formula would give 5 or 6, so a 7 can only have come from the
        // table.
        EXPECT_EQ(b.gm->totalInLevelEnemy, 7) << "the table alone decides, never the random formula";
        EXPECT_EQ(b.gm->totalBombInLevel, 3);
        EXPECT_FLOAT_EQ(b.gm->times, 260.f);
        // Both counters must be filled in at the start, not at the first kill or the first defused
        // bomb.
        EXPECT_EQ(b.counter.text, "0/7");
        EXPECT_TRUE(b.bombCounter.activeSelf());
        EXPECT_EQ(b.bombCounterText.text, "0/3");
        EXPECT_EQ(missiontest::analyticsTexts(b.analytics),
                  std::vector<std::string>{"Bomb Diffusal Mode0 Level 3 Started"});
    }
}

TEST(MissionSetUp, ALevelBeyondTheScenesTablesIsReportedAndSkipped) {
    BombLevel b(3); // totalTime has three entries: levels 0 to 2
    b.start();
    EXPECT_FLOAT_EQ(b.gm->times, 600.f) << "the time limit stays at its default";
    // Level 3 still finds the fourth entry of the enemy table, so one short table must not stop
    // the rest of the set-up.
    EXPECT_EQ(b.gm->totalInLevelEnemy, 9) << "the other tables still apply";
    // Exactly one error, naming both the table and the index, so whoever builds the scene can tell
    // which list to extend.
    EXPECT_EQ(b.s.log().countContaining({"totalTime", "index 3"}, eng::LogLevel::Error), 1u)
        << b.s.log().dump();
}

TEST(MissionSetUp, AllModesGetGrenadesFirstAdAndTheLevelMusic) {
    MissionLevel m({.mode = 0});
    EXPECT_EQ(eng::prefs().getInt("firstad"), 1);
    EXPECT_EQ(eng::prefs().getInt("haveGrenades"), 3) << "a player without grenades gets three";
    EXPECT_TRUE(m.s.object("Environment/Ambience").activeSelf()) << "environment 1's first child";
    // Stops the test here if there is no audio manager, since the next lines go straight through
    // the pointer.
    ASSERT_NE(game::SoundHandlerScript::Insatnce.get(), nullptr);
    EXPECT_TRUE(game::SoundHandlerScript::Insatnce->bgSource->isPlaying());
    EXPECT_EQ(game::SoundHandlerScript::Insatnce->bgSource->clip.path(), "audio/music/music_level_0.ogg");
    EXPECT_EQ(m.gm().alivecompanionCount, 2);
}

// Without the menu nothing creates the holder of the chosen mode and level beforehand, so the
// level has to make one with its defaults and still start as usual.
TEST(MissionSetUp, StartedWithoutTheMenuItPlaysSoloEnvironmentZeroLevelZeroEasy) {
    MissionLevel m({.fromMenu = false});
    game::MMStatsHolder* msh = game::MMStatsHolder::Instance.get();
    ASSERT_NE(msh, nullptr);
    EXPECT_EQ(msh->selectedMode, 0);
    EXPECT_EQ(msh->selectedEnvID, 0);
    EXPECT_EQ(msh->selectedLevelID, 0);
    EXPECT_EQ(msh->selectedDifficulty, 0);
    EXPECT_EQ(m.analyticsTexts(), std::vector<std::string>{"Solo Mode0 Level 1 Started"});
    // Level 0 draws 4 or 5 depending on the seed, so only the lower bound is checked.
    EXPECT_GE(m.gm().totalInLevelEnemy, 4);
    EXPECT_EQ(eng::prefs().getInt("v1.0"), 1) << "the saved data gets its first-run values";
    // The slider and the stored sensitivity have to agree, or the menu would show a value other
    // than the saved one.
    EXPECT_FLOAT_EQ(m.hud("Screens/Pause/Panel/Settings/Touch/Slider").getComponent<eng::Slider>()->value,
                    3.f);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat("sensitivity"), 3.f);
    // Two more seconds of play, so that errors from code that runs each frame are caught along
    // with those of the set-up.
    m.s.step(120);
    EXPECT_TRUE(m.s.log().errors().empty()) << m.s.log().dump();
}
