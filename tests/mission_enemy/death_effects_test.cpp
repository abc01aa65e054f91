// What a fighter leaves at death: the shattered body, the falling weapon, the layer change,
// the blast and the coins; the health bar; the capture-the-flag clean-up and the battleground
// relay.

#include "enemy_fixture.h"

#include "game/mission/enemy/enemy_death_check.h"

#include "kits/ai/ai_target.h"
#include "kits/effects/mesh_shatter.h"
#include "kits/effects/mini_map_marker.h"

#include "engine/core/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace enemytest {

// Stands in for the capture-the-flag spawner: its rosters and attacker count.
class CaptureTheFlagSpawner : public eng::Component {
public:
    // The code being tested is not built against this test type, so the names registered below are
    // what links the two; renaming the class or a field would cut that link.
    std::vector<eng::ObjectHandle> playerList, enemyList;
    int totalEnemyAttacker = 0;
    ENG_COMPONENT(CaptureTheFlagSpawner, eng::Component,
                  ENG_FIELDS(playerList, enemyList, totalEnemyAttacker))
};

// Stands in for the battleground controller.
class CustomGameController : public eng::Component {
public:
    // Kept in call order, so one comparison checks that both operations were called, how often,
    // and which came first.
    std::vector<std::string> calls;
    void EnemyKilled() { calls.push_back("EnemyKilled"); }
    void SpawnSingleEnemy() { calls.push_back("SpawnSingleEnemy"); }
    ENG_COMPONENT(CustomGameController, eng::Component, ENG_OPS(EnemyKilled, SpawnSingleEnemy))
};

namespace {

// Depth-first and recursive: the first object on another layer ends the search with false, and an
// object without children passes on its own layer alone.
bool allOnLayer(const eng::SceneObject& o, int layer) {
    if (o.layer() != layer) return false;
    for (const eng::Transform* c : o.transform().children())
        if (!allOnLayer(c->object(), layer)) return false;
    return true;
}

// Counts by the enabled flag, so a renderer that still exists but was switched off by the shatter
// adds nothing. Whatever is still parented under the object is included.
int enabledRenderers(eng::SceneObject& o) {
    std::vector<eng::MeshRenderer*> all;
    o.getComponentsInChildren(all);
    int n = 0;
    for (auto* r : all)
        n += r->enabled() ? 1 : 0;
    return n;
}

// Follows one death on a single clock: the checks straight after the hit need no frame to pass,
// then the time steps add up to 0.5 s, 3.1 s and 5.1 s.
TEST(DeathEffects, TheWeaponFallsFreeTheBodyBreaksAndLeavesTheEnemyLayer) {
    EnemyLevel level;
    eng::SceneObject& enemy = level.spawn("AssaultEnemy", {0, 0, 4});
    game::EnemyWrapperScript& w = EnemyLevel::wrapper(enemy);
    eng::SceneObject* gun = w.enemyWeapon.get();
    ASSERT_NE(gun, nullptr);
    // A handle, because the weapon is destroyed before the test ends. It then turns false, whereas
    // the raw pointer must not be used after the 3 s mark.
    eng::ObjectHandle gunHandle = gun->handle();
    const float heldHeight = gun->transform().position().y;
    ASSERT_EQ(enemy.layer(), 14);
    // Collected while the weapon is still held, so the same collider is checked disabled before
    // the hit and enabled after it.
    std::vector<eng::Collider*> gunColliders;
    gun->getComponentsInChildren(gunColliders, true);
    ASSERT_FALSE(gunColliders.empty());
    EXPECT_FALSE(gunColliders.front()->enabled()) << "held: no collider";

    EnemyLevel::hit(enemy, 1000.f);

    EXPECT_EQ(gun->parent(), nullptr);
    EXPECT_FALSE(gun->getComponent<eng::Rigidbody>()->isKinematic);
    EXPECT_TRUE(gunColliders.front()->enabled());
    EXPECT_TRUE(allOnLayer(enemy, 0));
    // This can reach zero because the weapon has already left the hierarchy; still attached, its
    // enabled renderers would be counted with the body's.
    EXPECT_EQ(enabledRenderers(enemy), 0) << "the body is in pieces";
    EXPECT_GT(enabledRenderers(*gun), 0) << "the weapon falls whole";
    kit::MeshShatter& shatter = kit::MeshShatter::of(level.s.world());
    EXPECT_GT(shatter.liveCount(), 20);

    level.s.stepSeconds(0.5);
    EXPECT_LT(gun->transform().position().y, heldHeight) << "it falls";
    level.s.stepSeconds(2.6);
    EXPECT_FALSE(gunHandle) << "gone 3 s after the death";
    level.s.stepSeconds(2.0);
    EXPECT_EQ(shatter.liveCount(), 0) << "the pieces have faded";
}

// The steps bracket each delay. The blast at 0.1 s falls between the checks at 0.08 s and 0.12 s,
// and the coins at 0.15 s between those at 0.12 s and 0.17 s. Longer steps would let the two
// events merge.
TEST(DeathEffects, BlastAfterATenthAndCoinsAfterOnePointFiveTenths) {
    EnemyLevel level;
    eng::SceneObject& enemy = level.spawn("PistolEnemy", {0, 0, 4});
    game::EnemyWrapperScript& w = EnemyLevel::wrapper(enemy);
    eng::SceneObject* coins = w.coinExplosion.get();
    ASSERT_NE(coins, nullptr);
    ASSERT_FALSE(coins->activeSelf());
    // Looks the particle systems up by registered type name across the whole world. Others may
    // exist before the death, so the checks compare with the earlier count and not with zero.
    auto blasts = [&] {
        return level.s.world()
            .findAll(*eng::TypeRegistry::instance().find(eng::Name("ParticleSystem")))
            .size();
    };
    const size_t before = blasts();

    EnemyLevel::hit(enemy, 1000.f);
    // The coins are detached at the moment of death although they stay inactive until 0.15 s, so
    // detaching and showing them are two separate steps.
    EXPECT_EQ(coins->parent(), nullptr) << "Solo: the coins stay where the fighter died";
    level.s.stepSeconds(0.08);
    EXPECT_EQ(blasts(), before);
    level.s.stepSeconds(0.04);
    EXPECT_GT(blasts(), before) << "the blast at 0.1 s";
    EXPECT_FALSE(coins->activeSelf());
    level.s.stepSeconds(0.05);
    EXPECT_TRUE(coins->activeSelf()) << "the coins at 0.15 s";
    EXPECT_FALSE(w.coinExplosion2.get()->activeSelf()) << "isPrticle picks the first burst";
}

// Puts both fighters in one mode 1 level. The flagged one keeps its weapon parented and stays on
// layer 14, while the ordinary one keeps its coins as a child, where the Solo test above expects
// them to have no parent.
TEST(DeathEffects, AHelicopterDropsNoWeaponAndInTdmTheCoinsStayOnTheBody) {
    EnemyLevel level({.mode = 1});
    eng::SceneObject& heli = level.spawn("PistolEnemy", {0, 0, 4});
    // Set after the spawn and before the hit, so the flag has to be read at death and not just at
    // creation.
    EnemyLevel::wrapper(heli).isHeli = true;
    eng::SceneObject* gun = EnemyLevel::wrapper(heli).enemyWeapon.get();
    eng::SceneObject& fighter = level.spawn("PistolEnemy", {3, 0, 4});
    eng::SceneObject* coins = EnemyLevel::wrapper(fighter).coinExplosion.get();
    EnemyLevel::hit(heli, 1000.f);
    EnemyLevel::hit(fighter, 1000.f);
    EXPECT_NE(gun->parent(), nullptr);
    EXPECT_EQ(heli.layer(), 14);
    EXPECT_EQ(coins->parent(), &fighter);
}

TEST(DeathEffects, TheHealthBarShowsAHitForTwoSecondsAndGoesAtDeath) {
    EnemyLevel level;
    eng::SceneObject& enemy = level.spawn();
    game::EnemyWrapperScript& w = EnemyLevel::wrapper(enemy);
    level.s.stepSeconds(1.6); // the health status is taken
    eng::SceneObject* bar = w.HBCanvas.get();
    ASSERT_FALSE(bar->activeSelf());
    // The full width is measured before the hit because the bar shrinks relative to it: 120 health
    // less 30 leaves 90, and 90 / 120 is 0.75 of this scale.
    const float full = w.hBar.get()->transform().localScale().x;
    EnemyLevel::hit(enemy, 30.f);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(w.currentHealth, 90.f);
    EXPECT_NEAR(w.hBar.get()->transform().localScale().x, full * 0.75f, 1e-4f);
    // 1.9 s and then 0.2 s more put the checks on either side of the two seconds the bar stays up.
    level.s.stepSeconds(1.9);
    EXPECT_TRUE(bar->activeSelf());
    level.s.stepSeconds(0.2);
    EXPECT_FALSE(bar->activeSelf());
    // The light hit brings the bar up again and the deadly one follows with no time passing, so it
    // is the death that hides it and not the two-second timer.
    EnemyLevel::hit(enemy, 30.f);
    EnemyLevel::hit(enemy, 1000.f);
    EXPECT_FALSE(bar->activeSelf());
}

// The route starts as a child of the fighter and must lose its parent when the fighter is switched
// on. Still attached, it would follow the move and end at (10, 0, 5) instead of (0, 0, 5).
TEST(DeathEffects, APatrolRouteStaysWherePlaced) {
    EnemyLevel level;
    eng::SceneObject& fighter = level.s.create("Fighter");
    // Kept inactive until patrolPoints is set, since the wrapper deals with the route on
    // activation and would otherwise find no handle.
    fighter.setActive(false);
    auto& wrapper = level.s.add<game::EnemyWrapperScript>(fighter);
    eng::SceneObject& route = level.s.create("Route", &fighter);
    route.transform().setLocalPosition({0, 0, 5});
    wrapper.patrolPoints = route.handle();
    fighter.setActive(true);
    EXPECT_EQ(route.parent(), nullptr);
    fighter.transform().setPosition({10, 0, 0});
    EXPECT_EQ(route.transform().position(), glm::vec3(0, 0, 5));
}

TEST(CaptureTheFlag, AFighterAtZeroLeavesTheRosterAndTheScene) {
    // The sizes expected after the death. Both rosters start with this one fighter, so a 0 shows
    // which list it was taken from: playerList for team 1, enemyList for team 3.
    struct Case {
        int team;
        size_t players, enemies;
    };
    for (const Case c : {Case{1, 0, 1}, Case{3, 1, 0}}) {
        EnemyLevel level({.mode = 3});
        auto& spawner = level.s.createWith<CaptureTheFlagSpawner>("Spawner");
        eng::SceneObject& fighter = level.spawn("PistolEnemy", {0, 0, 4});
        eng::SceneObject& model = level.s.create("Model");
        game::EnemyWrapperScript& w = EnemyLevel::wrapper(fighter);
        w.isCTF = true;
        w.model = model.handle();
        fighter.getComponent<kit::AITarget>()->team = c.team;
        spawner.playerList = {fighter.handle()};
        spawner.enemyList = {fighter.handle()};
        spawner.totalEnemyAttacker = 4;
        // Both objects are gone after the steps, so the end of the test asks these handles and no
        // longer touches the references.
        eng::ObjectHandle fighterHandle = fighter.handle(), modelHandle = model.handle();
        // Writing the field goes round the hit volumes, so the clean-up has to come from the
        // frames that follow noticing the zero.
        EnemyLevel::health(fighter).health = 0.f; // from outside, as the kit allows
        level.s.step(2);
        EXPECT_EQ(spawner.playerList.size(), c.players) << "team " << c.team;
        EXPECT_EQ(spawner.enemyList.size(), c.enemies) << "team " << c.team;
        // The attacker count drops from 4 to 3 for either team, unlike the rosters.
        EXPECT_EQ(spawner.totalEnemyAttacker, 3);
        EXPECT_FALSE(fighterHandle);
        EXPECT_FALSE(modelHandle);
    }
}

// The relay is called twice on one fighter: first with no controller in the scene, then with one,
// when the marker has already gone. The second call must still get through.
TEST(Battleground, TheDeathRelayTakesTheMarkerOffAndAsksForTheNextFighter) {
    EnemyLevel level;
    eng::SceneObject& enemy = level.spawn();
    auto& check = level.s.add<game::EnemyDeathCheck>(enemy);
    check.CallToSpawnEnemy(); // no battleground: only the marker goes
    level.s.step(1);
    EXPECT_EQ(enemy.getComponent<kit::MiniMapMarker>(), nullptr);
    auto& controller = level.s.createWith<CustomGameController>("Battleground");
    check.CallToSpawnEnemy();
    // The exact list also shows that each operation ran once, and that the kill is reported before
    // the next fighter is asked for.
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"EnemyKilled", "SpawnSingleEnemy"}));
}

} // namespace
} // namespace enemytest
