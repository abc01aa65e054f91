// Kill credit: once per fighter, by mode, in the level manager's counters and the lifetime
// kills; the difficulty health at creation; friend markers.

#include "enemy_fixture.h"

#include "game/mission/enemy/friend_checker.h"
#include "game/player/weapons/raycastfire.h"

#include <gtest/gtest.h>

namespace enemytest {
namespace {

// The fighter has 120 health, so the first hit of 50 leaves 70 and the second one kills. The hits
// and frames after that must leave each counter as it was.
TEST(KillCredit, SoloKillCountsOnceAndAHitOnTheBodyAfterwardsChangesNothing) {
    EnemyLevel level;
    DeathCounter deaths;
    eng::SceneObject& enemy = level.spawn();
    const int killsBefore = level.playerKills();

    EnemyLevel::hit(enemy, 50.f);
    EXPECT_EQ(deaths.enemyDeaths, 0) << "still alive after a hit that leaves health";
    // Discards whatever the first hit played, so the next reading covers the killing hit alone.
    level.voicesPlayed();
    EnemyLevel::hit(enemy, 500.f);
    ASSERT_TRUE(EnemyLevel::health(enemy).isDead());
    EXPECT_EQ(level.voicesPlayed(), 1) << "the kill voice";
    EXPECT_TRUE(EnemyLevel::health(enemy).isOnceKill);
    EXPECT_TRUE(EnemyLevel::health(enemy).isCalledOnce);

    // The ragdoll is still there: more hits on its parts, and frames passing.
    for (const char* part : {"Chest", "Head", "Hips"})
        EnemyLevel::hit(enemy, 1000.f, part);
    level.s.step(10);
    EnemyLevel::hit(enemy, 1000.f);

    // The reading at the kill restarted the count, so this covers just the hits on the dead body.
    EXPECT_EQ(level.voicesPlayed(), 0);
    EXPECT_EQ(level.gm->totalKilledEnemies, 1);
    EXPECT_EQ(level.playerKills(), killsBefore + 1);
    EXPECT_EQ(deaths.enemyDeaths, 1);
    EXPECT_EQ(deaths.credited, 1);
    EXPECT_EQ(level.counterText(), "1/4");
    EXPECT_EQ(level.stickerText(), "1st");
}

// Separates two kinds of count. The manager's total stops at the target of 4, while the lifetime
// kills and the death notifications go on to 5.
TEST(KillCredit, TheFifthKillOfAFourEnemyLevelLeavesTheCounterAtFourOfFour) {
    EnemyLevel level({.target = 4});
    DeathCounter deaths;
    const int killsBefore = level.playerKills();
    for (int i = 0; i < 5; ++i)
        EnemyLevel::hit(level.spawn("PistolEnemy", {2.f * i, 0, 5}), 1000.f);
    EXPECT_EQ(level.gm->totalKilledEnemies, 4);
    EXPECT_EQ(level.counterText(), "4/4");
    EXPECT_EQ(level.gm->enemiesCounter.get()->color, eng::Color::green());
    // Every death counts for the lifetime kills and the wave spawner, clamped or not.
    EXPECT_EQ(level.playerKills(), killsBefore + 5);
    EXPECT_EQ(deaths.enemyDeaths, 5);
    EXPECT_TRUE(level.gm->killedSticker.get()->activeSelf());
}

// Both cases hit the head, so the part struck does not decide the outcome; the manager's headShot
// flag, set by the test, does.
TEST(KillCredit, AHeadshotKillShowsNoKillSticker) {
    struct Case {
        bool headShot;
        bool sticker;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        EnemyLevel level;
        DeathCounter deaths;
        level.gm->headShot = c.headShot;
        EnemyLevel::hit(level.spawn(), 1000.f, "Head");
        EXPECT_EQ(level.stickerShown(), c.sticker) << "headShot " << c.headShot;
        EXPECT_EQ(level.gm->totalKilledEnemies, 1) << "the kill counts either way";
        EXPECT_EQ(deaths.enemyDeaths, 1);
    }
}

TEST(KillCredit, EachModeCreditsItsOwnWay) {
    // What one kill should add in each mode: the two static notifications, the level manager's
    // total and the lifetime kills. The killCredited signal has no column because it is expected
    // once in every row.
    struct Case {
        int mode;
        int enemyDeaths, ctfDeaths, kills, playerKills;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 1}, // Solo
        {2, 1, 0, 1, 1}, // Bomb Diffusal
        {3, 0, 1, 0, 0}, // Capture the flag
        {1, 0, 0, 0, 0}, // TDM: its manager scores through killCredited
        {4, 0, 0, 0, 0}, // Survival: likewise
        {7, 0, 0, 0, 0}, // no such mode
    };
    for (const Case& c : cases) {
        EnemyLevel level({.mode = c.mode});
        DeathCounter deaths;
        // Lifetime kills live in the preferences and not in the level, so the test compares the
        // difference and not the total.
        const int before = level.playerKills();
        eng::SceneObject& enemy = level.spawn();
        EnemyLevel::hit(enemy, 1000.f);
        // A second deadly hit on the same fighter: any credit given per hit and not per death
        // would double the numbers below.
        EnemyLevel::hit(enemy, 1000.f);
        EXPECT_EQ(deaths.enemyDeaths, c.enemyDeaths) << "mode " << c.mode;
        EXPECT_EQ(deaths.ctfDeaths, c.ctfDeaths) << "mode " << c.mode;
        EXPECT_EQ(deaths.credited, 1) << "mode " << c.mode;
        EXPECT_EQ(level.gm->totalKilledEnemies, c.kills) << "mode " << c.mode;
        EXPECT_EQ(level.playerKills() - before, c.playerKills) << "mode " << c.mode;
        EXPECT_TRUE(EnemyLevel::health(enemy).isOnceKill) << "mode " << c.mode;
    }
}

// The fighter still dies, but neither the Solo notification nor killCredited fires. The two
// counters can only grow, so a sum of zero means both are zero.
TEST(KillCredit, WithoutALevelManagerNothingIsCredited) {
    EnemyLevel level({.withManager = false});
    DeathCounter deaths;
    const int before = level.playerKills();
    eng::SceneObject& enemy = level.spawn();
    EnemyLevel::hit(enemy, 1000.f);
    EXPECT_TRUE(EnemyLevel::health(enemy).isDead());
    EXPECT_EQ(deaths.enemyDeaths + deaths.credited, 0);
    EXPECT_EQ(level.playerKills(), before);
}

TEST(FighterHealthAtCreation, FollowsModeAndDifficulty) {
    // Modes 0 and 2 scale the template's 100 by 1.2, 2.4 and 3.6 for difficulties 0, 1 and 2.
    // Another mode, or a difficulty outside that range, leaves it at 100. With no state the result
    // is that of mode 0, difficulty 0.
    struct Case {
        bool withState;
        int mode, difficulty;
        float health;
    };
    // The pistol enemy's template health is 100.
    const Case cases[] = {
        {false, 0, 0, 120.f}, {true, 0, 0, 120.f}, {true, 0, 1, 240.f}, {true, 0, 2, 360.f},
        {true, 2, 0, 120.f},  {true, 2, 1, 240.f}, {true, 2, 2, 360.f}, {true, 0, 3, 100.f},
        {true, 0, -1, 100.f}, {true, 1, 2, 100.f}, {true, 3, 1, 100.f}, {true, 4, 2, 100.f},
    };
    for (const Case& c : cases) {
        // No level manager here, because it would create the cross-scene state itself and defeat
        // the row that tests without one.
        EnemyLevel level(
            {.mode = c.mode, .difficulty = c.difficulty, .withState = c.withState, .withManager = false});
        eng::SceneObject& enemy = level.spawn();
        const game::FighterHealth& h = EnemyLevel::health(enemy);
        EXPECT_EQ(h.health, c.health)
            << "state " << c.withState << " mode " << c.mode << " difficulty " << c.difficulty;
        EXPECT_EQ(h.maxHealth, c.health) << "starts full";
        EXPECT_EQ(h.enemyWrapper.get(), &EnemyLevel::wrapper(enemy));
    }
}

// The checks at 1.4 s and 1.6 s bracket the 1.5 s delay. Normal difficulty gave the fighter 240 at
// creation, so ending at 150 shows that the wrapper reads the health late; until then it holds
// 100.
TEST(FighterHealthAtCreation, TheWrapperTakesTheHealthASpawnerSetAfterOneAndAHalfSeconds) {
    EnemyLevel level({.difficulty = 1});
    eng::SceneObject& enemy = level.spawn();
    EnemyLevel::health(enemy).health = 150.f; // a fixed spawner's override on normal
    level.s.stepSeconds(1.4);
    EXPECT_EQ(EnemyLevel::wrapper(enemy).maxAmount, 100.f);
    level.s.stepSeconds(0.2);
    EXPECT_EQ(EnemyLevel::wrapper(enemy).maxAmount, 150.f);
    EXPECT_EQ(EnemyLevel::wrapper(enemy).currentHealth, 150.f);
}

TEST(FriendMarkers, AFriendMarkedFighterTakesNoDamageAtAll) {
    EnemyLevel level;
    DeathCounter deaths;
    eng::SceneObject& mate = level.spawn();
    level.s.add<game::FriendChecker>(mate).isFriend = true;
    EnemyLevel::hit(mate, 1000.f, "Head");
    EnemyLevel::hit(mate, 1000.f);
    // 120 is the untouched starting health of a Solo fighter on difficulty 0, so neither the head
    // nor the chest hit took anything off.
    EXPECT_EQ(EnemyLevel::health(mate).health, 120.f);
    EXPECT_FALSE(EnemyLevel::health(mate).isDead());
    EXPECT_EQ(deaths.credited, 0);

    // A marker with the flag clear protects nothing.
    eng::SceneObject& other = level.spawn("PistolEnemy", {3, 0, 0});
    level.s.add<game::FriendChecker>(other).isFriend = false;
    EnemyLevel::hit(other, 1000.f);
    EXPECT_TRUE(EnemyLevel::health(other).isDead());
}

// Here the side comes from the wrapper's own isFriend and the damage from a real shot, where the
// test above uses a FriendChecker and calls the hit volume directly.
TEST(FriendMarkers, ThePlayersShotsDoNotHurtAFighterOfTheirSide) {
    struct Case {
        bool isFriend;
        bool hurt;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        EnemyLevel level({.mode = 1});
        eng::SceneObject& fighter = level.spawn("PistolEnemy", {0, 0, 6});
        EnemyLevel::wrapper(fighter).isFriend = c.isFriend;
        eng::SceneObject& gun = level.s.create("Firer");
        gun.transform().setPosition({0, 1.31f, 0}); // chest height, facing the fighter
        auto& firer = level.s.add<game::raycastfire>(gun);
        // With no spread the single shot goes straight ahead to the fighter 6 m away, so a miss
        // cannot pass for protection.
        firer.inaccuracy = 0.f;
        firer.damage = 30.f;
        level.s.step(2);
        firer.firebullet();
        // Mode 1 leaves the template health at 100, so anything below that means the shot did
        // damage.
        EXPECT_EQ(EnemyLevel::health(fighter).health < 100.f, c.hurt) << "isFriend " << c.isFriend;
    }
}

} // namespace
} // namespace enemytest
