// Once a level runs, firing allocates nothing: shot lines, tracers, impacts and projectiles come
// from the pools, the statistics and HUD texts reuse their storage. Counted through this
// program's global operator new, so it is a program of its own.

#include <atomic>
#include <cstdlib>
#include <new>

#include "weapons_fixture.h"

#include "game/player/weapons/target_health.h"

#if defined(__SANITIZE_ADDRESS__)
#define COUNT_ALLOCATIONS 0
#else
#define COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<size_t> allocations{0};
} // namespace

#if COUNT_ALLOCATIONS
namespace {
void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

using namespace weapontest;

TEST(WeaponAllocations, ShootingAtATargetAllocatesNothingAfterWarmUp) {
    if (!COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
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
        auto& health = r.s.add<game::TargetHealth>(enemy);
        health.maxHealth = health.health = 1e30f;
        r.settle(6.0);
        game::genericShooter* gun = r.inHand();
        ASSERT_TRUE(gun);
        gun->clipSize = gun->currentammo = 100000; // no reload in the window: its sequence allocates
        gun->ammo = 0;
        r.hold("Fire1", true);
        r.s.stepSeconds(10.0); // the impacts' lifetime: from here on they come back as fast as they go
        const int shotsBefore = gun->currentammo;
        const size_t before = allocations.load();
        r.s.stepSeconds(3.0);
        const size_t during = allocations.load() - before;
        r.hold("Fire1", false);
        EXPECT_GT(shotsBefore - gun->currentammo, 2) << "it did fire";
        EXPECT_EQ(during, 0u);
        EXPECT_GT(before, 0u) << "the counter counts (setting the range up allocates plenty)";
    }
}
