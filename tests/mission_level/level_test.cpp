// The level layout manager and the level objects: which level comes up in each mode, the
// start of a level, the objects of a cleared area, and the win rules of Solo and bomb levels.

#include "level_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/mission/level/level_handler_script.h"
#include "game/mission/ui_manager_script.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using leveltest::LevelSetup;
using leveltest::SoloLevel;

// Each mode gets a fresh level, with id 3 selected. The level object comes up in all three modes,
// but its content and the spawner are expected in modes 0 and 2 and not in mode 3.
TEST(LevelLayout, EachModeBringsUpTheSelectedLevelAndSoloAndBombLevelsTheirSpawner) {
    struct Case {
        int mode;
        bool content; // the level's second child and the wave spawner
    };
    for (Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        SoloLevel l({.mode = c.mode, .level = 3});
        l.start();
        EXPECT_EQ(game::LevelPlacemenetManager::Instance.get(), &l.layout);
        EXPECT_EQ(l.layout.SelectedLevelID, 3);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(l.levels[static_cast<size_t>(i)]->activeSelf(), i == 3) << "level id " << i;
        EXPECT_EQ(l.layout.currentLevel.get(), l.levels[3]);
        EXPECT_EQ(l.levels[3]->transform().child(1)->object().activeSelf(), c.content);
        // The spawner must still be off right after the start. Stepping 0.55 s then passes its
        // half-second delay with a little to spare.
        EXPECT_FALSE(l.spawnerObject.activeSelf());
        l.s.stepSeconds(0.55);
        EXPECT_EQ(l.spawnerObject.activeSelf(), c.content) << "half a second after the start";
        if (c.mode == 2) {
            // The 2 is the fixture's bomb table entry for this level.
            EXPECT_EQ(l.layout.bombInSelectedLevel, 2);
        }
    }
}

TEST(LevelLayout, TheLevelStartsThePlayerAtItsPoseAndSwitchesItsObjects) {
    SoloLevel l({.level = 1});
    eng::SceneObject& level = *l.levels[1];
    auto& handler = l.s.add<game::LevelHandlerScript>(level);
    // Level id 1 is the object named "Level 2", so the path and the handler refer to the same
    // level.
    eng::SceneObject& start = l.s.object("Solo/Level 2/Start");
    start.transform().setPosition({12, 0, -30});
    start.transform().setEulerAngles({0, 90, 0});
    eng::SceneObject& shown = l.s.create("Roadblock");
    shown.setActive(false);
    eng::SceneObject& hidden = l.s.create("Targets");
    eng::SceneObject& flare = l.s.create("Flare");
    flare.setActive(false);
    handler.fpsPlayerPos = start.handle();
    handler.objEnableOnStart = {shown.handle()};
    handler.objDisableOnStart = {hidden.handle()};
    // The empty handle after the flare checks that a list entry without an object does no harm
    // when the objects are switched on.
    handler.objToEnableOnAllKills = {flare.handle(), eng::ObjectHandle()};
    l.gm.fpsControllerObjects = {l.player.handle()};

    l.start();
    l.s.step(1);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_LT(glm::distance(l.player.transform().position(), glm::vec3(12, 0, -30)), 1e-4f);
    EXPECT_NEAR(l.player.transform().eulerAngles().y, 90.f, 0.01f);
    EXPECT_TRUE(l.player.activeSelf());

    // The all-kills objects come up once, when the kill count reaches the level's target.
    for (int k = 0; k < l.gm.totalInLevelEnemy - 1; ++k)
        l.kill();
    // One kill short of the target must not bring the flare up, and the next kill must.
    EXPECT_FALSE(flare.activeSelf());
    l.kill();
    EXPECT_TRUE(flare.activeSelf());
    EXPECT_TRUE(handler.isOnce);
    // The kill count still stands at the target, so a handler that did not remember its first run
    // would switch the flare on again within these three frames.
    flare.setActive(false);
    l.s.step(3);
    EXPECT_FALSE(flare.activeSelf()) << "once only";
}

TEST(LevelLayout, AllKillsObjectsStayOffWhenTheLevelSaysSo) {
    SoloLevel l({.level = 0});
    auto& handler = l.s.add<game::LevelHandlerScript>(*l.levels[0]);
    eng::SceneObject& flare = l.s.create("Flare");
    flare.setActive(false);
    handler.objToEnableOnAllKills = {flare.handle()};
    // With this flag set to true the flare stays off even after the last kill.
    handler.isEnableOnClear = true;
    l.start();
    // The loop ends because each kill() adds one until the level's total is reached.
    while (l.gm.totalKilledEnemies < l.gm.totalInLevelEnemy)
        l.kill();
    EXPECT_FALSE(flare.activeSelf());
}

TEST(LevelLayout, ASoloLevelNotWonByKillsDoesNotCompleteOnTheLastKill) {
    SoloLevel l({.level = 2});
    // The flag is cleared for id 2 before the start, so reaching the kill count alone must not win
    // the level.
    l.layout.isKillBAse[2] = false;
    l.start();
    while (l.gm.totalKilledEnemies < l.gm.totalInLevelEnemy)
        l.kill();
    l.s.step(3);
    EXPECT_FALSE(l.layout.isCompleted);
    EXPECT_EQ(l.dance->calls, 0);
    // All enemies are already counted, so the level completes on the next frame without another
    // kill.
    l.layout.SetKIllBAseInLevel(2); // an item pickup makes it a kill-all level
    l.s.step(1);
    EXPECT_EQ(l.dance->calls, 1);
}

TEST(LevelLayout, WithoutTheEndOfLevelSequenceTheCompleteScreenStillComes) {
    SoloLevel l({.level = 0, .withDance = false});
    eng::SceneObject& uiObject = l.s.create("UI");
    // The UI stays off until its screen list is filled. The list order gives the index used below:
    // 0 is Pause, 1 is Complete and 2 is Failed.
    uiObject.setActive(false);
    auto& ui = l.s.add<game::UIManagerScript>(uiObject);
    for (const char* name : {"Pause", "Complete", "Failed"}) {
        eng::SceneObject& screen = l.s.create(name, &uiObject);
        screen.setActive(false);
        ui.Screens.push_back(screen.handle());
    }
    uiObject.setActive(true);
    l.start();
    while (l.gm.totalKilledEnemies < l.gm.totalInLevelEnemy)
        l.kill();
    EXPECT_TRUE(l.layout.isCompleted);
    // The level is completed at once, but the screen follows later, so the test waits 2.1 s before
    // looking for it.
    l.s.stepSeconds(2.1);
    EXPECT_TRUE(ui.isScreenShown(1));
    EXPECT_EQ(l.s.log().countContaining({"no end-of-level sequence"}), 1u);
}

namespace {

// One row of the win rule: the first three values after the label are written straight into the
// level manager, and the last says whether the level should then be won.
struct BombCase {
    const char* what;
    int kills;
    int defused;
    float timeLeft;
    bool completes;
};

} // namespace

// The losing rows each break one condition and keep the other two. The pair 0 and 0.01 fixes the
// boundary: the time left must be strictly above zero.
TEST(LevelLayout, ABombLevelIsWonWithEnoughKillsAndEveryBombDefusedWhileTimeRemains) {
    // The level table asks for 3 enemies and 2 bombs.
    const BombCase cases[] = {
        {"both hold", 3, 2, 100.f, true},        {"more kills than the table still wins", 5, 2, 100.f, true},
        {"a bomb left", 3, 1, 100.f, false},     {"an enemy left", 2, 2, 100.f, false},
        {"time exactly zero", 3, 2, 0.f, false}, {"a sliver of time", 3, 2, 0.01f, true},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.what);
        SoloLevel l({.mode = 2, .level = 1});
        eng::SceneObject& warning = l.s.create("Time Running Out");
        l.gm.timeRunningOut = warning.handle();
        l.start();
        EXPECT_EQ(l.gm.totalInLevelEnemy, 3) << "the table's count";
        l.gm.times = c.timeLeft;
        l.gm.startTime = true; // no timer text: the timer stands still
        // The count is written directly because kill() stops at the level's total of 3 and could
        // never produce the row with 5 kills.
        l.gm.totalKilledEnemies = c.kills;
        l.gm.totalBombDiffused = c.defused;
        l.s.step(2);
        EXPECT_EQ(l.layout.isCompleted, c.completes);
        // Two frames have run, so a count of exactly 1 also shows that the win is not repeated on
        // the second.
        EXPECT_EQ(l.dance->calls, c.completes ? 1 : 0);
        EXPECT_EQ(l.gm.startTime, !c.completes) << "a won level stops its timer";
        EXPECT_EQ(warning.activeSelf(), !c.completes);
    }
}

// Sixty frames of 0.05 s make 3 s, so 100 falls to 97, shown as 01:37. A second caller of the
// timer in each frame would bring it to 94.
TEST(LevelLayout, ABombLevelRunsTheTimerEveryFrame) {
    SoloLevel l({.mode = 2, .level = 1});
    eng::Text& timer = l.s.createWith<eng::Text>("Timer");
    l.gm.timerText = eng::Handle<eng::Text>(&timer);
    l.start();
    l.gm.times = 100.f;
    l.gm.startTime = true;
    l.s.step(60, 0.05);
    EXPECT_NEAR(l.gm.times, 97.f, 0.01f) << "one call a frame, nobody else's";
    EXPECT_EQ(timer.text, "01:37");
}

// With a first delay of 1 s and a period of 2 s, copies are due at about 1 s and 3 s. The checks
// at 0.9, 1.1 and 3.1 s therefore expect 0, 1 and 2.
TEST(LevelLayout, AmbientLoopsCopyTheirSoundAtTheirFirstDelayAndThenEveryPeriod) {
    SoloLevel l({.level = 0});
    eng::SceneObject& wind = l.s.create("Wind");
    wind.setActive(false);
    l.layout.ambianceSounds = {wind.handle()};
    l.layout.time = {1.f, 1.f, 1.f};
    l.layout.repeatTime = {2.f, 2.f, 2.f};
    // The original shares its name with the copies, so it is left out by address. Only active
    // objects count, which means a copy has to be switched on although its original is off.
    auto copies = [&] {
        int n = 0;
        for (eng::SceneObject* o : l.s.world().findAllWithTag(eng::Name("Untagged")))
            n += o != &wind && o->name() == "Wind" && o->activeSelf();
        return n;
    };
    l.start();
    l.s.stepSeconds(0.9);
    EXPECT_EQ(copies(), 0);
    l.s.stepSeconds(0.2);
    EXPECT_EQ(copies(), 1) << "only the first loop has a sound here";
    l.s.stepSeconds(2.0);
    EXPECT_EQ(copies(), 2);
    EXPECT_FALSE(wind.activeSelf()) << "the original stays put";
}
