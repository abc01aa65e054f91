// The fixed spawners: their wait, the enemy type their flags choose, the kill-based start and
// the health and gun damage their enemies get by difficulty.

#include "level_fixture.h"

#include "engine/core/world.h"
#include "game/mission/level/enemy_spawner.h"
#include "kits/ai/ai_gun.h"
#include "kits/ai/ai_health.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <set>

using leveltest::kEnemyTemplates;
using leveltest::SoloLevel;

namespace {

// The members initialise in the order declared: the object is created in the level's world and the
// spawner is added to the object. Changing the order would use a member before it exists.
struct Fixed {
    SoloLevel l{{.level = 0}};
    eng::SceneObject& object = inactiveObject();
    game::EnemySpawner& spawner = l.s.add<game::EnemySpawner>(object);

    // Created switched off, so a test can set the spawner's flags and times before start()
    // activates it.
    eng::SceneObject& inactiveObject() {
        eng::SceneObject& o = l.s.create("Fixed Spawner");
        o.setActive(false);
        o.transform().setPosition({8, 0, 20});
        return o;
    }
    // The level started, then the spawner switched on.
    void start() {
        // The level must be running before the spawner is switched on, since activation is what
        // starts its wait.
        l.start();
        object.setActive(true);
    }
    // Gives an empty string while nothing has spawned, which matches no template name, so a
    // missing enemy fails the comparison and does not crash it.
    std::string spawnedTemplate() const {
        const eng::SceneObject* e = spawner.spawned();
        return e ? std::string(e->name()) : std::string();
    }
};

// Template names as the spawned copies are named.
std::string nameOf(int id) {
    // Drops everything up to the first slash, so "enemies/PistolEnemy" gives "PistolEnemy". A path
    // without a slash comes back whole, because npos + 1 wraps to 0.
    const std::string path = kEnemyTemplates[id];
    return path.substr(path.find('/') + 1);
}

} // namespace

// 50 s is waited out in full while 60 s becomes 3 s, so the limit for a long time lies somewhere
// between them.
TEST(FixedSpawner, WaitsItsSpawnTimeAndTakesALongOneAsThreeSeconds) {
    struct Case {
        float spawnTime;
        double waits;
    };
    for (Case c : {Case{60.f, 3.0}, Case{50.f, 50.0}, Case{0.f, 0.0}, Case{4.f, 4.0}}) {
        SCOPED_TRACE("spawnTime " + std::to_string(c.spawnTime));
        Fixed f;
        f.spawner.isPistol = true;
        f.spawner.spawnTime = c.spawnTime;
        f.start();
        // A wait of zero has no "not yet" moment and goes straight to the second check. The others
        // are looked at 0.1 s before and 0.1 s after they are due.
        if (c.waits > 0.1) {
            f.l.s.stepSeconds(c.waits - 0.1);
            EXPECT_EQ(f.spawner.spawned(), nullptr) << "not yet";
        }
        f.l.s.stepSeconds(0.2);
        ASSERT_NE(f.spawner.spawned(), nullptr);
        EXPECT_FALSE(f.object.activeSelf()) << "used once, then off";
        EXPECT_LT(glm::distance(f.spawner.spawned()->transform().position(), glm::vec3(8, 0, 20)), 0.5f);
    }
}

TEST(FixedSpawner, TheFirstTypeFlagInItsOrderChoosesTheEnemy) {
    // Several flags are set in most rows, so each row shows which one wins. Together they give the
    // order assault, pistol, shotgun, boss, rifle.
    struct Case {
        bool assault, pistol, shotgun, boss, rifle;
        int id; // -1: the spawner's own template
    };
    const Case cases[] = {
        {false, true, true, false, false, 0}, // pistol before shotgun
        {true, true, true, false, false, 2},  // assault before everything
        {false, false, true, true, true, 1},  // shotgun before boss and rifle
        {false, false, false, true, true, 3}, // boss before rifle
        {false, false, false, false, true, 4}, {false, false, false, false, false, -1},
    };
    for (const Case& c : cases) {
        Fixed f;
        // The fallback when no flag is set. It is template 4, which is why an expected id of -1 is
        // compared with the name at index 4.
        f.spawner.enemyTemplate = eng::TemplateRef(kEnemyTemplates[4]);
        f.spawner.isAssault = c.assault;
        f.spawner.isPistol = c.pistol;
        f.spawner.isShotgun = c.shotgun;
        f.spawner.isBoss = c.boss;
        f.spawner.isRifle = c.rifle;
        f.start();
        f.l.s.step(2);
        EXPECT_EQ(f.spawnedTemplate(), nameOf(c.id < 0 ? 4 : c.id)) << "expected id " << c.id;
    }
}

// Over twelve seeds both enemies must turn up and nothing else may. The boss flag is set as well,
// so a boss in the set would mean the random choice had lost its priority.
TEST(FixedSpawner, RandomPicksThePistolOrTheShotgunEnemy) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Fixed f;
        // Seeded before the start, as the choice is drawn when the spawner runs; this makes each
        // round repeatable.
        f.l.s.world().random().setSeed(seed);
        f.spawner.isRandom = true;
        f.spawner.isBoss = true; // random goes first
        f.start();
        f.l.s.step(2);
        seen.insert(f.spawnedTemplate());
    }
    EXPECT_EQ(seen, (std::set<std::string>{nameOf(0), nameOf(1)}));
}

TEST(FixedSpawner, AKillBasedSpawnerWaitsForItsKillCountAndSpawnsOnce) {
    Fixed f;
    f.spawner.isKillBaseEnabler = true;
    f.spawner.spawnAfterNoOfKills = 2;
    f.spawner.isAssault = true;
    f.start();
    // Ten seconds with no kills shows that this kind of spawner does not fall back on a timed
    // start.
    f.l.s.stepSeconds(10.0);
    EXPECT_EQ(f.spawner.spawned(), nullptr) << "switching on starts nothing";
    // The total is written directly, so no real fighters are needed. One kill is below the
    // threshold of 2, and reaching exactly 2 is enough.
    f.l.gm.totalKilledEnemies = 1;
    f.l.s.step(5);
    EXPECT_EQ(f.spawner.spawned(), nullptr);
    f.l.gm.totalKilledEnemies = 2;
    f.l.s.step(2);
    ASSERT_NE(f.spawner.spawned(), nullptr);
    EXPECT_TRUE(f.spawner.isOnce);
    EXPECT_EQ(f.spawnedTemplate(), nameOf(2));
    eng::SceneObject* first = f.spawner.spawned();
    f.object.setActive(true); // switched on again it has done its part
    f.l.s.stepSeconds(2.0);
    // The same pointer after another two seconds means that switching the object on again made no
    // second enemy.
    EXPECT_EQ(f.spawner.spawned(), first) << "once only";
}

TEST(FixedSpawner, ItsEnemyGetsTheFixedHealthAndGunDamageOfTheDifficulty) {
    struct Case {
        int difficulty;
        float health, damage; // < 0: the template's own
    };
    for (Case c : {Case{0, 100.f, 6.f}, Case{1, 150.f, 9.f}, Case{2, 200.f, 12.f}, Case{3, -1.f, -1.f}}) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        Fixed f;
        // Chosen before the start, because the spawner applies the difficulty to the enemy it
        // creates.
        f.l.msh.selectedDifficulty = c.difficulty;
        f.spawner.isPistol = true;
        // A separate copy of the same template supplies the expected values for difficulty 3,
        // where the spawner should change neither health nor damage. They are read before the
        // level starts.
        eng::SceneObject& reference = f.l.s.instantiate(kEnemyTemplates[0]);
        const float templateHealth = reference.getComponent<kit::AIHealth>()->health;
        const float templateDamage = reference.getComponentInChildren<kit::AIGun>()->damage;
        f.start();
        f.l.s.step(2);
        eng::SceneObject* e = f.spawner.spawned();
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->getComponent<kit::AIHealth>()->health, c.health < 0 ? templateHealth : c.health);
        EXPECT_FLOAT_EQ(e->getComponentInChildren<kit::AIGun>()->damage,
                        c.damage < 0 ? templateDamage : c.damage);
    }
}
