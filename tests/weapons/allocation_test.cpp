// Once a level runs, firing allocates nothing: shot lines, tracers, impacts and projectiles come
// from the pools, the statistics and HUD texts reuse their storage. Counted through this
// program's global operator new, so it is a program of its own.

#include "engine/testing/allocation_counter.h"
#include "weapons_fixture.h"

#include "game/player/weapons/dummy_target_health.h"

using eng::test::allocationCount;

using namespace weapontest;

TEST(WeaponAllocations, ShootingAtATargetAllocatesNothingAfterWarmUp) {
    if (!eng::test::kCountsAllocations)
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    // The automatic rifle, a semi-automatic carbine, the shotgun's own pellet loop and a slug launcher.
    for (int slot : {24, 23, 9, 11}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        RangeOptions o;
        o.startSlot = slot;
        Range r(o);
        r.ground();
        eng::SceneObject& enemy = r.s.create("Enemy");
        enemy.transform().setPosition({0.f, 1.7f, 8.f});
        enemy.setTag("HitBox");
        enemy.setLayer(14);
        r.s.add<eng::BoxCollider>(enemy).setSize({4.f, 4.f, 0.5f});
        auto& health = r.s.add<game::DummyTargetHealth>(enemy);
        health.maxHealth = health.health = 1e30f;
        r.settle(6.0);
        game::genericShooter* gun = r.inHand();
        ASSERT_TRUE(gun);
        gun->clipSize = gun->currentammo = 100000; // no reload in the window: its sequence allocates
        gun->ammo = 0;
        r.hold("Fire1", true);
        r.s.stepSeconds(10.0); // the impacts' lifetime: from here on they come back as fast as they go
        const int shotsBefore = gun->currentammo;
        const size_t before = allocationCount();
        r.s.stepSeconds(3.0);
        const size_t during = allocationCount() - before;
        r.hold("Fire1", false);
        EXPECT_GT(shotsBefore - gun->currentammo, 2) << "it did fire";
        EXPECT_EQ(during, 0u);
        EXPECT_GT(before, 0u) << "the counter counts (setting the range up allocates plenty)";
    }
}
