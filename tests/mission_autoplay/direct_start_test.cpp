// A gameplay scene started on its own plays the selections the front end set for the World
// (its --mode, --env, --level and --difficulty), and Solo, environment 0, level 0, easy without.
// The front end makes the cross-scene state before the scene loads, so the player rig, which
// comes before the level manager in the scene, gets the chosen difficulty's hit points too.

#include "engine/testing/scenario.h"
#include "game/mission/direct_start.h"
#include "game/mission/game_manager_script.h"
#include "game/player/player_controller.h"
#include "game/shell/mm_stats_holder.h"

#include <gtest/gtest.h>

TEST(DirectStart, TheLevelManagerMakesTheCrossSceneStateFromTheSelections) {
    struct Case {
        bool set;
        game::DirectStartSelections chosen;
        float playerHealth; // the rig's hit points by difficulty: 1000, 800, 600
    };
    const Case cases[] = {
        {false, {}, 1000.f},
        {true, {.mode = 0, .env = 0, .level = 3, .difficulty = 2}, 600.f},
        {true, {.mode = 0, .env = 0, .level = 9, .difficulty = 1}, 800.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.chosen.level) + " difficulty " +
                     std::to_string(c.chosen.difficulty));
        eng::test::Scenario s;
        if (c.set) {
            game::DirectStart::of(s.world()).selections = c.chosen;
            game::DirectStart::makeState(s.world());
        }
        ASSERT_TRUE(s.loadScene("GamePlay_Env_1"));
        s.step(2);
        const game::MMStatsHolder* msh = game::MMStatsHolder::Instance.get();
        ASSERT_NE(msh, nullptr);
        EXPECT_EQ(msh->selectedMode, c.chosen.mode);
        EXPECT_EQ(msh->selectedEnvID, c.chosen.env);
        EXPECT_EQ(msh->selectedLevelID, c.chosen.level);
        EXPECT_EQ(msh->selectedDifficulty, c.chosen.difficulty);
        EXPECT_EQ(msh->envSceneName.front(), "GamePlay_Env_1");
        // Solo's target: 4 or 5 enemies plus half the level number.
        const int target = s.component<game::GameManagerScript>("Level Manager").totalInLevelEnemy;
        EXPECT_GE(target, 4 + c.chosen.level / 2);
        EXPECT_LE(target, 5 + c.chosen.level / 2);
        const game::playercontroller* pc = s.world().findFirst<game::playercontroller>();
        ASSERT_NE(pc, nullptr);
        EXPECT_FLOAT_EQ(pc->maxhitpoints, c.playerHealth);
    }
}
