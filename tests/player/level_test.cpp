// The rig in the first gameplay scene, with the real level manager and in-level interface:
// death per mode as the level sees it, and the way to the failed screen.

#include "player_fixture.h"

#include "engine/render/camera_component.h"
#include "engine/ui/ui_system.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/saved_data.h"

namespace {

// GamePlay_Env_1 entered from the menu in `mode`, the placeholder body swapped for the rig.
struct Level {
    eng::test::Scenario s;
    eng::SceneObject* rig = nullptr;
    game::playercontroller* pc = nullptr;

    // The order matters: the preferences and the selected mode must be in place before the scene
    // loads, because the rig and the level take them up as they are created.
    explicit Level(int mode) {
        s.extension<playertest::InputFrames>();
        game::writeFirstRunValues(eng::prefs(), s.world().random());
        s.createWith<game::MMStatsHolder>("MMStatsHolder").selectedMode = mode;
        if (!s.loadScene("GamePlay_Env_1")) throw eng::test::ScenarioError("GamePlay_Env_1 did not load");
        if (eng::SceneObject* placeholder = s.find("Player");
            placeholder && !placeholder->getComponent<game::playercontroller>()) {
            // Copied before the destroy, since the placeholder's transform cannot be read
            // afterwards.
            const glm::vec3 at = placeholder->transform().position();
            s.world().destroy(placeholder);
            // One frame between the destroy and the new rig, so that the two bodies do not share
            // the level.
            s.step();
            rig = &s.instantiate("PlayerRig");
            rig->transform().setPosition(at);
        } else {
            rig = &s.object("Player");
        }
        pc = rig->getComponent<game::playercontroller>();
        // Ten frames for the rig and the level to start up before a test acts on them.
        s.step(10);
    }
    // Both managers are looked up on each call, so no pointer to them outlives a scene load. The
    // rig and pc members are stored and must be fetched again after one.
    game::GameManagerScript& gm() { return s.component<game::GameManagerScript>("Level Manager"); }
    game::UIManagerScript& ui() { return s.component<game::UIManagerScript>("InLevelUI"); }
    void kill() {
        // Ten points more than the current health, so the hit kills whatever the hitpoints are at
        // that moment.
        pc->Damage(pc->hitpoints + 10.f);
        s.step();
    }
};

} // namespace

TEST(PlayerInLevel, ASoloDeathFallsAndRaisesTheFailedScreen) {
    Level level(game::kModeSolo);
    ASSERT_NE(level.pc, nullptr);
    // The rig's name depends on which branch of the constructor ran, so the path is built from the
    // object itself.
    EXPECT_EQ(eng::Camera::main(),
              level.s.object(level.rig->name() + "/Head/MainCamera").getComponent<eng::Camera>())
        << "the rig's eye is the level's main camera";
    level.kill();
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 1);
    EXPECT_FALSE(level.ui().isScreenShown(2));
    level.s.stepSeconds(1.0);
    EXPECT_FALSE(level.ui().isScreenShown(2)) << "the body is still falling";
    // Together with the second above this makes 2.6 s after the death, so the screen must rise
    // somewhere between 1 s and 2.6 s. The other tests reuse 2.6 s as the wait.
    level.s.stepSeconds(1.6);
    EXPECT_TRUE(level.ui().isScreenShown(2));
    // Still 1 after the whole fall: one death is counted once, not on each frame spent dead.
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 1);
}

// Each mode runs in its own block, so one level is torn down before the next is built.
TEST(PlayerInLevel, DeathHandlingReachesTheLevelManagerPerMode) {
    {
        SCOPED_TRACE("capture the flag: the minimap goes, the player's cross shows");
        Level level(game::kModeCaptureTheFlag);
        auto& map = level.s.create("Minimap");
        level.gm().miniMap = &map;
        ASSERT_FALSE(level.gm().playerCross.empty());
        eng::SceneObject* cross = level.gm().playerCross[0].get();
        ASSERT_NE(cross, nullptr);
        // Hidden first, so that the check below can only pass if the death turns it on.
        cross->setActive(false);
        level.kill();
        EXPECT_FALSE(map.activeSelf());
        EXPECT_TRUE(cross->activeSelf());
        level.s.stepSeconds(2.6);
        EXPECT_TRUE(level.ui().isScreenShown(2));
    }
    {
        SCOPED_TRACE("survival: companions and kill count go, the survival end starts");
        Level level(game::kModeSurvival);
        auto& end = level.s.create("Survival End");
        end.setActive(false);
        // The manager is pointed at an object made by the test, which starts inactive, so its
        // activation can be seen directly.
        level.gm().JustForSurvivalModeGameComplete = &end;
        eng::SceneObject* companions = level.gm().SurvivalmodeCompanions.get();
        eng::SceneObject* kills = level.gm().SurvivalmodeKillsShow.get();
        // These two come from the scene itself, so their presence is checked before the death is
        // expected to hide them.
        ASSERT_TRUE(companions && kills);
        level.kill();
        EXPECT_FALSE(companions->activeSelf());
        EXPECT_FALSE(kills->activeSelf());
        EXPECT_TRUE(end.activeSelf());
        level.s.stepSeconds(2.6);
        EXPECT_FALSE(level.ui().isScreenShown(2)) << "survival ends through its own screen";
    }
    {
        SCOPED_TRACE("TDM: the body waits for its respawn, the streak resets");
        Level level(game::kModeTdm);
        auto& streak = level.s.create("Kill Streak");
        auto& reviving = level.s.create("Reviving");
        reviving.setActive(false);
        level.gm().killStreak = &streak;
        level.gm().reviving = &reviving;
        // A streak above zero, so that the reset to 0 is a visible change.
        level.gm().totalTDMKills = 4;
        level.kill();
        EXPECT_FALSE(level.rig->activeSelf());
        EXPECT_EQ(level.gm().totalTDMKills, 0);
        EXPECT_FALSE(streak.activeSelf());
        EXPECT_TRUE(reviving.activeSelf());
        // Empty handles in the list count as hidden. Entries that do point at an object must be
        // inactive.
        for (const eng::ObjectHandle& part : level.ui().TDMPlayerUI)
            EXPECT_TRUE(!part || !part->activeSelf()) << "the TDM controls are hidden";
        level.s.stepSeconds(2.6);
        // The same wait that brings up the failed screen in solo mode must leave it down here,
        // though the death itself is still counted.
        EXPECT_FALSE(level.ui().isScreenShown(2));
        EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 1);
    }
}

TEST(PlayerInLevel, TheHudHealthKitHealsTheRigAndTheGrenadeButtonThrows) {
    Level level(game::kModeSolo);
    eng::prefs().setInt(game::keys::kHaveHealthKit, 2);
    // The stock is read when the buttons are made: load the level again with it.
    ASSERT_TRUE(level.s.loadScene("GamePlay_Env_1"));
    // The second load replaced the objects of the first, so the pointers stored by the constructor
    // have to be fetched again.
    level.rig = &level.s.object("Player");
    level.pc = level.rig->getComponent<game::playercontroller>();
    ASSERT_NE(level.pc, nullptr) << "the scene carries the rig";
    level.s.stepSeconds(2.5); // the weapon in hand drawn
    // Without regeneration, a return to full health can only come from the kit.
    level.pc->regen = 0.f;
    level.pc->Damage(400.f);
    ASSERT_TRUE(eng::UiSystem::of(level.s.world()).tap(level.s.object("InLevelUI/HUD/HealthKitButton")));
    level.s.step(6);
    EXPECT_FLOAT_EQ(level.pc->hitpoints, level.pc->maxhitpoints);
    EXPECT_EQ(eng::prefs().getInt(game::keys::kHaveHealthKit), 1);

    auto* carousel = level.rig->getComponent<game::weaponselector>();
    ASSERT_NE(carousel, nullptr);
    const int before = carousel->grenade;
    const int stored = eng::prefs().getInt(game::keys::kHaveGrenades); // the level grants 3
    // With at least two in store, one is left after the throw, so the test stays clear of the
    // empty stock.
    ASSERT_GT(stored, 1);
    ASSERT_TRUE(eng::UiSystem::of(level.s.world()).tap(level.s.object("InLevelUI/HUD/GrenadeButton")));
    level.s.step(3);
    // The carried count and the stored count must both drop by one, as they are kept separately.
    EXPECT_EQ(carousel->grenade, before - 1);
    EXPECT_EQ(eng::prefs().getInt(game::keys::kHaveGrenades), stored - 1);
}
