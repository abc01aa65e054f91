// The hitscan firer: pellets, statistics, headshots and their lock, pushes, surface impacts,
// melee strikes, kill credit and the crosshair.

#include "weapons_fixture.h"

#include "engine/physics/rigidbody.h"
#include "game/player/weapons/target_health.h"
#include "kits/shooter/impact_effect.h"
#include "kits/shooter/object_pool.h"

using namespace weapontest;

namespace {

// Fires the hitscan firer by hand in a small range and checks what a shot leaves behind: counters,
// recorded damage, impact marks, pushes and lock state. Each test builds its Range through this
// helper, without weapons, so no draw can overwrite the numbers the test puts on the firer. The
// usual order is to place the targets, step the scene, set the firer's fields and then fire.
// Damage and counters are read straight after the call; pushes, moving marks and timers need
// further steps. The target's DamageRecorder keeps an entry for each damage message, whether or
// not the shot counts as a hit.
RangeOptions firerOnly() {
    RangeOptions o;
    o.weapons = false;
    return o;
}

// Impact effects in use that sit on `surface`, by template.
std::vector<std::string> impactsOn(Range& r, const eng::SceneObject& surface) {
    std::vector<std::string> found;
    std::vector<kit::ImpactEffect*> all;
    r.s.world().findAll(all);
    // An effect that has gone back to the pool is switched off but may still turn up in the
    // search, so being active is part of the filter. The template name is read from PooledObject
    // without a check, so this works only for effects that came out of the pool.
    for (kit::ImpactEffect* e : all)
        if (e->isActiveAndEnabled() && e->attachedTo() == &surface)
            found.emplace_back(e->object().getComponent<kit::PooledObject>()->templateName().str());
    return found;
}

} // namespace

TEST(Hitscan, EightPelletsCountEightShotsAndOnlyTheirHits) {
    struct Case {
        const char* what;
        float distance;
        glm::vec3 size;
        float spread;
        // With both flags false only the rules shared by all cases apply: eight shots counted, at
        // most eight hits, and as many hits as damage entries.
        bool allHit, noneHit;
    };
    for (const Case& c :
         {Case{"a wall close up takes every pellet", 3.f, {6, 6, 0.5f}, 0.1f, true, false},
          Case{"a small target far off takes some or none", 20.f, {0.3f, 0.3f, 0.3f}, 0.3f, false, false},
          Case{"nothing within range", 150.f, {6, 6, 0.5f}, 0.1f, false, true}}) {
        SCOPED_TRACE(c.what);
        Range r(firerOnly());
        eng::SceneObject& t = r.target("Target", c.distance, "HitBox", 14, c.size);
        r.s.step();
        r.firer->projectilecount = 8;
        r.firer->inaccuracy = c.spread;
        r.firer->fire();
        EXPECT_EQ(r.stat("TotalShoot"), 8);
        const int hits = r.stat("TotalShootHit");
        // The two numbers agree because the target is tagged HitBox. A metal or wooden surface
        // records damage as well but adds no hit.
        EXPECT_EQ(static_cast<size_t>(hits), t.getComponent<DamageRecorder>()->taken.size());
        if (c.allHit) {
            EXPECT_EQ(hits, 8);
        }
        if (c.noneHit) {
            EXPECT_EQ(hits, 0);
            // When as many shot lines are parked as were created, none is out of the pool and on
            // show.
            EXPECT_EQ(kit::ObjectPool::of(r.s.world()).parkedCount(r.firer->shotLine),
                      kit::ObjectPool::of(r.s.world()).createdCount(r.firer->shotLine))
                << "a missed pellet draws no shot line";
        }
        EXPECT_LE(hits, 8);
    }
}

namespace {
// How fast a crate straight ahead flies off after one pellet of the range's firer.
float pushSpeed(Range& range) {
    eng::SceneObject& crate = range.target("Crate", 3.f, "wood", 0, {1.f, 1.f, 1.f});
    auto& body = range.s.add<eng::Rigidbody>(crate);
    // Without gravity the crate's speed comes from the pellet's push alone.
    body.useGravity = false;
    range.s.step();
    // No spread means each call strikes the crate at the same spot, so the speeds of two calls can
    // be compared.
    range.firer->inaccuracy = 0.f;
    range.firer->fire();
    range.s.step(2);
    return glm::length(body.velocity());
}
} // namespace

// Three shots at a head, at 0 s, 1.0 s and 1.6 s, deal 1000, 50 and 1000. The second falls inside
// the lock and must not restart it: counted from 1.0 s the lock would last until 2.5 s and the
// third shot would deal only 50.
TEST(Hitscan, AHeadshotCountsOnceIn1Point5SecondsAndPushesWith2000UntilTheNextDraw) {
    float normal = 0.f;
    {
        // The baseline needs a firer that has made no headshot, hence a range of its own, which
        // the inner scope ends before the next one is built.
        Range plain(firerOnly());
        normal = pushSpeed(plain);
    }
    // The last check divides by this speed, so zero must stop the test here.
    ASSERT_GT(normal, 0.f);
    Range r(firerOnly());
    eng::SceneObject& head = r.target("Head", 3.f, "Headshot", 14, {0.4f, 0.4f, 0.4f});
    auto* taken = head.getComponent<DamageRecorder>();
    r.s.step();
    r.firer->inaccuracy = 0.f;
    r.firer->damage = 50.f;

    r.firer->fire();
    ASSERT_EQ(taken->taken.size(), 1u);
    EXPECT_FLOAT_EQ(taken->taken[0], 1000.f);
    EXPECT_FLOAT_EQ(r.firer->damage, 50.f) << "the headshot damage is for that pellet only";
    EXPECT_FLOAT_EQ(r.firer->force, 2000.f);
    EXPECT_EQ(r.stat("PlayerHeadshots"), 1);
    EXPECT_EQ(r.stat("HS"), 1);
    EXPECT_TRUE(r.gm->headShot);
    EXPECT_EQ(r.gm->headshotsShown, 1);

    r.s.stepSeconds(1.0);
    r.firer->fire();
    ASSERT_EQ(taken->taken.size(), 2u);
    EXPECT_FLOAT_EQ(taken->taken[1], 50.f) << "within the lock a head takes the normal damage";
    EXPECT_EQ(r.stat("PlayerHeadshots"), 1);
    EXPECT_EQ(r.gm->headshotsShown, 1);
    EXPECT_EQ(r.stat("TotalShootHit"), 2) << "but it is still a hit";
    // Both marks are still showing a second apart, and the hit inside the lock leaves blood like
    // the headshot did.
    const auto onHead = impactsOn(r, head);
    EXPECT_EQ(std::count(onHead.begin(), onHead.end(), "weapons/effects/ImpactBlood"), 2);

    r.s.stepSeconds(0.6); // 1.6 s after the first
    r.firer->fire();
    EXPECT_FLOAT_EQ(taken->taken.back(), 1000.f);
    EXPECT_EQ(r.stat("PlayerHeadshots"), 2);

    // The raised push outlives the lock: a crate struck now flies off four times as fast as
    // one struck by the same gun before any headshot.
    head.transform().setPosition({0.f, -50.f, 0.f});
    // The head was moved far below first, or it would stand in front of the crate placed at the
    // same distance. Two seconds outlast the lock begun by the third shot.
    r.s.stepSeconds(2.0);
    EXPECT_FALSE(r.firer->isOneHS);
    EXPECT_FLOAT_EQ(r.firer->force, 2000.f);
    // Same crate, distance and aim as the baseline, so the ratio of speeds is the ratio of forces:
    // 2000 / 500 = 4.
    EXPECT_NEAR(pushSpeed(r) / normal, 2000.f / 500.f, 0.05f);
}

// The tag alone decides the outcome: which impact appears, whether the hit counter moves and
// whether an animal is told. Damage is sent in all seven cases, even for the two tags that leave
// no mark.
TEST(Hitscan, SurfacesGetTheirOwnImpactAndOnlyBodiesCountAsHits) {
    struct Case {
        const char* tag;
        const char* impact; // nullptr: none
        int hits;
    };
    for (const Case& c :
         {Case{"metal", "weapons/effects/ImpactMetal", 0}, Case{"wood", "weapons/effects/ImpactWood", 0},
          Case{"Untagged", "weapons/effects/ImpactNormal", 0},
          Case{"flesh", "weapons/effects/ImpactBlood", 1}, Case{"HitBox", "weapons/effects/ImpactBlood", 1},
          Case{"Respawn", nullptr, 0}, Case{"Animal", nullptr, 0}}) {
        SCOPED_TRACE(c.tag);
        Range r(firerOnly());
        eng::SceneObject& wall = r.target("Wall", 4.f, c.tag);
        // The controller sits on the wall in every case, so its count staying at zero for other
        // tags shows that the tag, not the component, selects it.
        auto& animal = r.s.add<MyAnimalController>(wall);
        r.s.step();
        r.firer->inaccuracy = 0.f;
        r.firer->fire();
        const auto on = impactsOn(r, wall);
        if (c.impact) {
            ASSERT_EQ(on.size(), 1u);
            EXPECT_EQ(on[0], c.impact);
        } else {
            EXPECT_TRUE(on.empty());
        }
        EXPECT_EQ(r.stat("TotalShootHit"), c.hits);
        EXPECT_EQ(animal.hits, std::string(c.tag) == "Animal" ? 1 : 0);
        EXPECT_EQ(wall.getComponent<DamageRecorder>()->taken.size(), 1u)
            << "every surface is told of the damage";
    }
}

// The mark follows its surface at a fixed offset. It must also outlive that surface, since the
// pointer is read again after the door is destroyed: the effect is switched off, not destroyed
// along with the door.
TEST(Hitscan, AnImpactRidesOnWhatItHitAndGoesWhenThatGoes) {
    Range r(firerOnly());
    eng::SceneObject& door = r.target("Door", 4.f, "metal");
    r.s.step();
    r.firer->inaccuracy = 0.f;
    r.firer->fire();
    std::vector<kit::ImpactEffect*> all;
    r.s.world().findAll(all);
    kit::ImpactEffect* mark = nullptr;
    for (auto* e : all)
        if (e->attachedTo() == &door) mark = e;
    ASSERT_TRUE(mark);
    // Taken before the door moves; afterwards the same difference must come out to within 0.1 mm.
    const glm::vec3 offset = mark->transform().position() - door.transform().position();
    door.transform().setPosition(door.transform().position() + glm::vec3(2.f, 0.f, 0.f));
    r.s.step();
    EXPECT_NEAR(glm::length(mark->transform().position() - door.transform().position() - offset), 0.f, 1e-4f);
    r.s.world().destroy(&door);
    r.s.step(2);
    EXPECT_FALSE(mark->isActiveAndEnabled()) << "back in the pool";
}

TEST(Hitscan, MeleeStrikesDeal1000WithinThreeMetresAndCountNothing) {
    // One distance on either side of the three-metre reach.
    for (float distance : {2.f, 4.f}) {
        Range r(firerOnly());
        eng::SceneObject& t = r.target("Target", distance, "HitBox", 14);
        r.s.step();
        // A normal damage of 10 makes it clear that the 1000 below is the strike's own figure.
        r.firer->damage = 10.f;
        r.firer->fireMelee();
        const auto& taken = t.getComponent<DamageRecorder>()->taken;
        if (distance < 3.f) {
            ASSERT_EQ(taken.size(), 1u);
            EXPECT_FLOAT_EQ(taken[0], 1000.f);
        } else {
            EXPECT_TRUE(taken.empty());
        }
        EXPECT_EQ(r.stat("TotalShoot"), 0);
        EXPECT_EQ(r.stat("TotalShootHit"), 0);
        EXPECT_EQ(r.stat("PlayerHeadshots"), 0);
    }
}

// The struck volumes are children of the dummy while TargetHealth sits on its root, so the
// shooter's id has to travel up from the part that was hit.
TEST(Hitscan, HitsOnAFightersVolumesNameThePlayerAsTheLastShooter) {
    for (const char* part : {"Stand/Body", "Stand/Head"}) {
        SCOPED_TRACE(part);
        Range r(firerOnly());
        eng::SceneObject& dummy = r.s.instantiate("DummyTarget");
        dummy.transform().setPosition({0.f, 0.f, 6.f});
        r.s.step();
        auto& health = r.s.component<game::TargetHealth>("DummyTarget");
        r.firer->playerID = 4;
        r.firer->inaccuracy = 0.f;
        // The parts lie at different heights, so the camera is turned to the part under test and
        // the scene stepped before the shot.
        r.camera->transform().lookAt(r.s.object(std::string("DummyTarget/") + part).transform().position());
        r.s.step();
        r.firer->fire();
        EXPECT_EQ(health.hitBy, 4);
    }
}

TEST(Hitscan, ThePracticeTargetDiesOnceIsCountedAndStandsUpAgain) {
    Range r(firerOnly());
    eng::SceneObject& dummy = r.s.instantiate("DummyTarget");
    dummy.transform().setPosition({0.f, 0.f, 6.f});
    r.s.step();
    auto& health = r.s.component<game::TargetHealth>("DummyTarget");
    int killed = 0;
    // The event is static and outlives this test, while the callback holds a reference to the
    // local counter. The id is kept so that it can be unsubscribed before the counter goes out of
    // scope.
    const auto id = game::TargetHealth::TargetKilled.subscribe([&](game::TargetHealth&) { ++killed; });
    r.camera->transform().lookAt(r.s.object("DummyTarget/Stand/Body").transform().position());
    r.s.step();
    r.firer->inaccuracy = 0.f;
    r.firer->damage = 40.f;
    // Three hits of 40 make 120 damage, which must kill the target exactly once.
    for (int i = 0; i < 3; ++i)
        r.firer->fire();
    EXPECT_TRUE(health.dead);
    EXPECT_EQ(health.deaths, 1);
    EXPECT_EQ(killed, 1);
    r.s.step(20);
    r.firer->fire(); // the fallen target's volumes are off: the shot goes past
    EXPECT_EQ(r.stat("TotalShootHit"), 3);
    EXPECT_EQ(health.deaths, 1);
    // The wait starts 20 steps after the death, so together with the extra 0.2 s it is well past
    // the respawn delay.
    r.s.stepSeconds(health.respawnDelay + 0.2);
    EXPECT_FALSE(health.dead);
    EXPECT_FLOAT_EQ(health.health, health.maxHealth);
    r.firer->fire();
    EXPECT_EQ(r.stat("TotalShootHit"), 4);
    game::TargetHealth::TargetKilled.unsubscribe(id);
}

// There are three situations: an enemy in the sights sets the state, empty space leaves it as it
// was, and a surface that is no enemy clears it. Auto fire follows the same rule through
// startFire.
TEST(Hitscan, TheCrosshairFollowsEnemiesAndKeepsItsStateOverEmptySky) {
    Range r(firerOnly());
    eng::SceneObject& enemy = r.target("Enemy", 10.f, "HitBox", 14);
    r.firer->isAutoFire = true;
    r.s.step(2);
    EXPECT_TRUE(r.ui->lastOnEnemy);
    EXPECT_TRUE(r.firer->startFire);
    enemy.transform().setPosition({0.f, -100.f, 0.f});
    // Counting calls is stricter than comparing the state, because a repeated call with the same
    // value would be noticed too.
    const int calls = r.ui->onEnemyCalls;
    r.s.step(3);
    EXPECT_EQ(r.ui->onEnemyCalls, calls) << "aiming at nothing changes nothing";
    EXPECT_TRUE(r.firer->startFire);
    r.target("Wall", 10.f, "concrete", 0);
    r.s.step(2);
    EXPECT_FALSE(r.ui->lastOnEnemy);
    EXPECT_FALSE(r.firer->startFire);
}
