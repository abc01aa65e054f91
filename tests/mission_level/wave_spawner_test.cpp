// The wave spawner: the first wave by level, one more enemy per death up to the level's count,
// the widening spawn point search, every point used, and a level without spawn points.

#include "level_fixture.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "kits/ai/ai_fighter.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using leveltest::LevelSetup;
using leveltest::SoloLevel;

namespace {

// Points on a ring round the player's start at the origin.
void ring(SoloLevel& l, int count, float distance) {
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        l.spawnPoint(distance * std::sin(a), distance * std::cos(a));
    }
}

std::vector<kit::AIFighter*> fighters(SoloLevel& l) {
    std::vector<kit::AIFighter*> out;
    l.s.world().findAll(out);
    return out;
}

constexpr double kFirstWave = 0.5 + 5.0; // the spawner comes on, then waits five seconds

} // namespace

TEST(WaveSpawner, SendsTwoEnemiesFirstBelowLevelFiveAndThreeFromIt) {
    struct Case {
        int level;
        int first;
    };
    for (Case c : {Case{0, 2}, Case{4, 2}, Case{5, 3}, Case{12, 3}}) {
        SCOPED_TRACE("level id " + std::to_string(c.level));
        SoloLevel l({.level = c.level, .levelCount = 13});
        ring(l, 30, 25.f);
        l.start();
        l.s.stepSeconds(kFirstWave - 0.2);
        EXPECT_EQ(l.livingEnemies(), 0) << "nobody before the first wave";
        l.s.stepSeconds(0.4);
        EXPECT_EQ(l.livingEnemies(), c.first);
        EXPECT_EQ(l.enemiesSpawned(), c.first);
        EXPECT_EQ(l.spawner.totalEnemies, l.gm.totalInLevelEnemy);
        for (kit::AIFighter* f : fighters(l)) {
            EXPECT_GT(glm::length(f->transform().position()), 15.f) << "never next to the player";
            EXPECT_EQ(f->idleBehaviour, kit::AIIdleBehaviour::Patrol);
            EXPECT_EQ(f->patrolPoints.size(), 2u) << "between two spawn points";
            EXPECT_TRUE(f->showPatrolPath);
            EXPECT_FLOAT_EQ(f->noticeDistance, 30.f);
            EXPECT_TRUE(f->agent()->isOnNavMesh());
        }
        EXPECT_TRUE(l.s.log().errors().empty()) << l.s.log().dump();
    }
}

TEST(WaveSpawner, BombLevelEnemiesNoticeThePlayerAnywhere) {
    SoloLevel l({.mode = 2, .level = 1});
    ring(l, 10, 25.f);
    l.start();
    l.s.stepSeconds(kFirstWave + 0.2);
    ASSERT_EQ(l.livingEnemies(), 2);
    for (kit::AIFighter* f : fighters(l)) {
        EXPECT_FLOAT_EQ(f->noticeDistance, 10000.f);
        EXPECT_EQ(f->idleBehaviour, kit::AIIdleBehaviour::StandWatch) << "no patrol outside Solo";
    }
}

TEST(WaveSpawner, EachDeathBringsOneMoreUntilTheLevelsCountThenTheLevelCompletesOnce) {
    SoloLevel l({.level = 0});
    ring(l, 12, 25.f);
    l.start();
    l.s.stepSeconds(kFirstWave + 0.2);
    const int total = l.gm.totalInLevelEnemy; // 4 or 5 on level id 0
    ASSERT_TRUE(total == 4 || total == 5);
    ASSERT_EQ(l.enemiesSpawned(), 2);

    for (int kills = 1; kills <= total; ++kills) {
        l.kill();
        EXPECT_EQ(l.enemiesSpawned(), std::min(2 + kills, total)) << "after kill " << kills;
        EXPECT_EQ(l.dance->calls, kills == total ? 1 : 0) << "the victory waits for the last kill";
    }
    EXPECT_TRUE(l.layout.isCompleted);
    EXPECT_GE(l.s.log().countContaining({"Limit Exceeded"}, eng::LogLevel::Info), 1u);

    // A death after the count (a fighter of a fixed spawner) spawns nobody and wins nothing more.
    l.kill();
    l.s.stepSeconds(1.0);
    EXPECT_EQ(l.enemiesSpawned(), total);
    EXPECT_EQ(l.dance->calls, 1);
    EXPECT_GE(l.s.log().countContaining({"Limit Exceeded"}, eng::LogLevel::Info), 2u);
}

TEST(WaveSpawner, SearchIgnoresCloseAndDuplicatePointsAndWidensByTenAtEachFind) {
    // The player stands at the origin; the level wants 4 or 5 enemies, more than there are
    // points within reach: 16 widens the search to 30, 25 to 40, 35 to 50, and 60 stays out of
    // reach. Points 15 m away or closer never count.
    SoloLevel l({.level = 0, .searchRadius = 20.f});
    for (float d : {5.f, 14.9f, 15.f, 16.f, 25.f, 35.f, 60.f})
        l.spawnPoint(d, 0.f);
    l.start();
    l.s.stepSeconds(1.0);
    std::vector<float> found;
    for (const eng::ObjectHandle& p : l.spawner.spawnPoints)
        found.push_back(p->transform().position().x);
    EXPECT_EQ(found, (std::vector<float>{16.f, 25.f, 35.f}));
    EXPECT_EQ(l.spawner.hasSpawned, (std::vector<bool>{false, false, false}));
    EXPECT_FLOAT_EQ(l.spawner.radius, 50.f);
}

TEST(WaveSpawner, SearchStopsWideningOnceItHasAPointPerEnemy) {
    SoloLevel l({.level = 0, .searchRadius = 20.f});
    for (float d : {16.f, 17.f, 18.f, 19.f, 26.f, 36.f, 46.f, 56.f, 66.f, 76.f})
        l.spawnPoint(d, 0.f);
    l.start();
    const int wanted = l.gm.totalInLevelEnemy; // 4 or 5
    l.s.stepSeconds(1.0);
    // Every point found while fewer than `wanted` are known widens the search by 10 m; points
    // the search already reaches are all taken, so it may hold more than it needs.
    const float finalRadius = 20.f + 10.f * static_cast<float>(wanted - 1);
    EXPECT_FLOAT_EQ(l.spawner.radius, finalRadius);
    std::set<float> found;
    for (const eng::ObjectHandle& p : l.spawner.spawnPoints)
        found.insert(p->transform().position().x);
    EXPECT_EQ(found.size(), l.spawner.spawnPoints.size()) << "no point twice";
    std::set<float> reachable;
    for (float d : {16.f, 17.f, 18.f, 19.f, 26.f, 36.f, 46.f, 56.f, 66.f, 76.f})
        if (d <= finalRadius) reachable.insert(d);
    EXPECT_EQ(found, reachable);
}

TEST(WaveSpawner, WhenEveryPointHasServedItReusesTheFarthestFromThePlayer) {
    SoloLevel l({.level = 0});
    eng::SceneObject& near = l.spawnPoint(20.f, 0.f);
    eng::SceneObject& far = l.spawnPoint(-35.f, 0.f);
    l.start();
    l.s.stepSeconds(kFirstWave + 0.2);
    ASSERT_EQ(l.enemiesSpawned(), 2);
    EXPECT_EQ(l.spawner.hasSpawned, (std::vector<bool>{true, true}));

    l.kill(); // a third enemy with both points used
    l.kill();
    EXPECT_EQ(l.enemiesSpawned(), 4) << "spawning goes on rather than hanging";
    int atFar = 0;
    for (kit::AIFighter* f : fighters(l))
        atFar += glm::distance(f->transform().position(), far.transform().position()) < 3.f;
    EXPECT_GE(atFar, 3) << "both extra enemies came from the far point";
    (void)near;
    EXPECT_EQ(l.s.log().countContaining({"spawn points have served"}), 1u) << "said once";
}

TEST(WaveSpawner, WithoutSpawnPointsItLogsTheErrorAndSendsNobody) {
    struct Case {
        const char* what;
        float searchRadius;
        bool points;
    };
    // The first search of 10 m cannot reach past the 15 m it ignores.
    for (Case c : {Case{"no points in the scene", 40.f, false}, Case{"first search too small", 10.f, true}}) {
        SCOPED_TRACE(c.what);
        SoloLevel l({.level = 0, .searchRadius = c.searchRadius});
        if (c.points) ring(l, 8, 25.f);
        l.start();
        l.s.stepSeconds(kFirstWave + 0.2);
        EXPECT_EQ(l.livingEnemies(), 0);
        EXPECT_EQ(l.s.log().errors(), std::vector<std::string>{
                                          "No spawn points have been detected. Try to increase the radius."});
        l.kill();
        EXPECT_EQ(l.livingEnemies(), 0);
    }
}

TEST(WaveSpawner, ALevelOfFewerEnemiesThanTheFirstWaveSpawnsOnlyItsCount) {
    // A bomb level whose table asks for one enemy: the first wave stops at one, and deaths
    // after it spawn nobody (a wave past the count would never meet the limit again).
    SoloLevel l({.mode = 2, .level = 1});
    l.layout.EnemiesInLevel[1] = 1;
    ring(l, 10, 25.f);
    l.start();
    ASSERT_EQ(l.gm.totalInLevelEnemy, 1);
    l.s.stepSeconds(kFirstWave + 0.2);
    EXPECT_EQ(l.enemiesSpawned(), 1);
    EXPECT_EQ(l.livingEnemies(), 1);
    for (int i = 0; i < 3; ++i)
        l.kill();
    EXPECT_EQ(l.livingEnemies(), 1);
    EXPECT_EQ(l.s.log().countContaining({"Limit Exceeded"}, eng::LogLevel::Info), 3u);
}
