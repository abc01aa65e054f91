// Every Solo level of the first environment, started directly with its level id selected: the
// level comes up, the player stands at its start, the wave spawner finds a spawn point per enemy
// beyond 15 m of the player, and the first enemies stand on the navigation mesh. In the level
// with the guided tutorial the enemies come only once the tutorial is done, wherever in the
// training yard the player then stands.

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/level/level_placemenet_manager.h"
#include "game/mission/level/spawner.h"
#include "game/mission/scripting/tutorial_handler_script.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/saved_data.h"
#include "kits/ai/ai_fighter.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

constexpr int kLevels = 41;

class SceneLevel : public ::testing::TestWithParam<int> {};

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

TEST_P(SceneLevel, StartsAndSpawnsItsFirstEnemiesOnTheNavMesh) {
    const int id = GetParam();
    eng::test::Scenario s;
    game::writeFirstRunValues(eng::prefs(), s.world().random());
    auto& msh = s.createWith<game::MMStatsHolder>("MMStatsHolder");
    msh.selectedLevelID = id;
    ASSERT_TRUE(s.loadScene("GamePlay_Env_1"));
    s.step(2);

    game::LevelPlacemenetManager* layout = game::LevelPlacemenetManager::Instance.get();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->levels.size(), static_cast<size_t>(kLevels)) << "the table's levels";
    eng::SceneObject* level = layout->levels[static_cast<size_t>(id)].get();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->activeSelf());
    EXPECT_TRUE(level->transform().child(1)->object().activeSelf()) << "its content";
    const glm::vec3 start = level->transform().child(0)->position();
    game::GameManagerScript& gm = *game::GameManagerScript::Instance;
    EXPECT_LT(glm::distance(flat(gm.player->transform().position()), flat(start)), 0.5f)
        << "the player at the start";

    s.stepSeconds(5.7, 0.05);
    const glm::vec3 facing = gm.player->transform().forward(),
                    wanted = level->transform().child(0)->forward();
    EXPECT_GT(glm::dot(flat(facing), flat(wanted)), 0.99f) << "the player still faces the start's way";
    auto& spawner = s.component<game::Spawner>("Mode Holders/Solo/Wave Gate/Wave Spawner");
    std::vector<kit::AIFighter*> fighters;
    // The search measures from where the player stands when it runs: a few centimetres from the
    // start once the body has settled, or the training yard's firing spot after the tutorial.
    glm::vec3 searchedFrom = start;
    auto* tutorial = level->getComponentInChildren<game::TutorialHandlerScript>();
    EXPECT_EQ(tutorial != nullptr, id == 0) << "the first level alone has the guided tutorial";
    if (tutorial) {
        s.stepSeconds(30.0, 0.05);
        s.world().findAll(fighters);
        EXPECT_TRUE(fighters.empty()) << "enemies while the tutorial runs";
        EXPECT_FALSE(spawner.object().activeInHierarchy());
        EXPECT_EQ(spawner.totalEnemiesSpawned, 0);
        eng::SceneObject* firingSpot = tutorial->fireTriggerer.get();
        ASSERT_NE(firingSpot, nullptr);
        searchedFrom = firingSpot->transform().position();
        gm.ResetPlayerFPSPosition(firingSpot->handle());
        s.step(2);
        tutorial->TriggerMissionTutorialComplete();
        s.stepSeconds(5.7, 0.05);
        EXPECT_LT(glm::distance(flat(gm.player->transform().position()), flat(searchedFrom)), 0.5f)
            << "the player at the firing spot";
    }
    EXPECT_TRUE(spawner.object().activeInHierarchy());
    EXPECT_GE(static_cast<int>(spawner.spawnPoints.size()), gm.totalInLevelEnemy) << "a point per enemy";
    for (const eng::ObjectHandle& p : spawner.spawnPoints)
        EXPECT_GT(glm::distance(p->transform().position(), searchedFrom), 14.9f);
    const int first = id >= 5 ? 3 : 2;
    EXPECT_EQ(spawner.totalEnemiesSpawned, first);

    fighters.clear();
    s.world().findAll(fighters);
    EXPECT_GE(static_cast<int>(fighters.size()), first);
    for (kit::AIFighter* f : fighters) {
        SCOPED_TRACE(f->object().path());
        ASSERT_NE(f->agent(), nullptr);
        EXPECT_TRUE(f->agent()->isOnNavMesh());
    }
    EXPECT_TRUE(s.log().errors().empty()) << s.log().dump();
}

INSTANTIATE_TEST_SUITE_P(Env1, SceneLevel, ::testing::Range(0, kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace

TEST(SceneLevelDirect, ASceneStartedWithoutTheMenuPlaysLevelOneWithItsEnemiesAfterTheTutorial) {
    eng::test::Scenario s;
    ASSERT_TRUE(s.loadScene("GamePlay_Env_1"));
    s.stepSeconds(6.0, 0.05);
    std::vector<kit::AIFighter*> fighters;
    s.world().findAll(fighters);
    EXPECT_TRUE(fighters.empty()) << "enemies while the tutorial runs";
    std::vector<game::TutorialHandlerScript*> tutorials;
    s.world().findAll(tutorials);
    ASSERT_EQ(tutorials.size(), 1u);
    tutorials[0]->TriggerMissionTutorialComplete();
    // The tutorial puts itself away 5 s after its last step; the enemies keep coming.
    s.stepSeconds(6.0, 0.05);
    EXPECT_FALSE(tutorials[0]->object().activeInHierarchy());
    fighters.clear();
    s.world().findAll(fighters);
    EXPECT_EQ(fighters.size(), 2u) << "the first wave of level 1";
    for (kit::AIFighter* f : fighters)
        EXPECT_TRUE(f->agent()->isOnNavMesh());
}

namespace {

// Whether the enemies can stand in the middle of the west street's roadblock.
bool walkableAtTheWestRoadblock(int levelId) {
    eng::test::Scenario s;
    game::writeFirstRunValues(eng::prefs(), s.world().random());
    s.createWith<game::MMStatsHolder>("MMStatsHolder").selectedLevelID = levelId;
    EXPECT_TRUE(s.loadScene("GamePlay_Env_1"));
    s.step(3);
    EXPECT_TRUE(s.log().errors().empty()) << s.log().dump();
    eng::NavMeshHit hit;
    return eng::NavMeshQuery::SamplePosition({-27.f, 0.f, -20.f}, 0.3f, hit);
}

} // namespace

TEST(SceneLevelDirect, ARoadblockALevelPutsUpClosesTheStreetToTheEnemies) {
    EXPECT_TRUE(walkableAtTheWestRoadblock(0)) << "level 1 leaves the street open";
    EXPECT_FALSE(walkableAtTheWestRoadblock(6)) << "level 7 blocks it";
}

TEST(SceneLevelDirect, ClearingAKillLevelHandsOverToTheEndOfLevelSequence) {
    eng::test::Scenario s;
    ASSERT_TRUE(s.loadScene("GamePlay_Env_1"));
    s.stepSeconds(1.0, 0.05);
    game::GameManagerScript& gm = *game::GameManagerScript::Instance;
    gm.totalKilledEnemies = gm.totalInLevelEnemy;
    s.step(2);
    EXPECT_TRUE(game::LevelPlacemenetManager::Instance->isCompleted);
    EXPECT_FALSE(s.log().contains("no end-of-level sequence")) << "the scene has one";
}
