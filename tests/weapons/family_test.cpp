// What sets the members of the weapon family apart from the standard gun.

#include "weapons_fixture.h"

#include "game/player/weapons/akimbo_shooter.h"
#include "game/player/weapons/bow.h"
#include "game/player/weapons/minigun.h"
#include "game/player/weapons/thumper.h"
#include "game/player/weapons/weapon_projectile.h"

using namespace weapontest;

TEST(WeaponFamily, DoublePistolsFireFromEachGunInTurn) {
    RangeOptions o;
    o.startSlot = 16;
    Range r(o);
    r.target("Wall", 10.f);
    r.settle();
    auto* guns = dynamic_cast<game::akimboShooter*>(r.inHand());
    ASSERT_TRUE(guns);
    std::vector<eng::SceneObject*> muzzles;
    for (int i = 0; i < 4; ++i) {
        r.s.stepSeconds(0.3);
        guns->fire();
        // Read straight after each shot, before the next one changes it.
        muzzles.push_back(r.firer->currentmuzzle.get());
    }
    EXPECT_NE(muzzles[0], muzzles[1]);
    EXPECT_EQ(muzzles[0], muzzles[2]);
    EXPECT_EQ(muzzles[1], muzzles[3]);
    // Which gun starts is left open; the shots only have to alternate between two muzzles, one of
    // them known to be the gun's.
    EXPECT_TRUE(muzzles[0] == guns->muzzle.get() || muzzles[0] == guns->muzzle2.get());
}

TEST(WeaponFamily, TheThumperLoadsShellByShellAndKeepsWhatIsInTheTube) {
    RangeOptions o;
    o.startSlot = 7;
    Range r(o);
    r.settle();
    auto* gun = dynamic_cast<game::Thumper*>(r.inHand());
    ASSERT_TRUE(gun);
    gun->clipSize = 6;
    gun->currentammo = 3;
    // The tube has room for three shells but only two are spare, so loading must stop at 5, not at
    // the clip size of 6.
    gun->ammo = 2;
    gun->reload();
    // Long enough for one reload step and no more: 3 + 1 = 4, with weapon switching still locked.
    r.s.stepSeconds(gun->reloadTime + 0.05);
    EXPECT_EQ(gun->currentammo, 4) << "one shell per reload step";
    EXPECT_FALSE(r.selector->canswitch);
    // Covers a second step for the last shell and the closing, with some time to spare.
    r.s.stepSeconds(gun->reloadTime * 2 + gun->closeTime + 0.2);
    EXPECT_EQ(gun->currentammo, 5) << "the last spare shell is in, the three kept";
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_FALSE(gun->isreloading);
    EXPECT_TRUE(r.selector->canswitch);
}

TEST(WeaponFamily, TheMinigunFiresOnlyOnceItsBarrelsSpin) {
    RangeOptions o;
    o.startSlot = 5;
    Range r(o);
    r.target("Wall", 20.f);
    r.settle(7.0);
    auto* gun = dynamic_cast<game::minigun*>(r.inHand());
    ASSERT_TRUE(gun);
    r.hold("Fire1", true);
    // Half the spin-up time with the trigger held must not produce a shot; the longer wait below
    // passes the threshold and leaves time for several.
    r.s.stepSeconds(gun->spinUpTime * 0.5);
    EXPECT_EQ(r.stat("TotalShoot"), 0) << "still spinning up";
    r.s.stepSeconds(gun->spinUpTime + 0.5);
    EXPECT_GT(r.stat("TotalShoot"), 5);
    r.hold("Fire1", false);
    // Once the trigger is released, the barrels have to stop within about one spin-up time.
    r.s.stepSeconds(gun->spinUpTime + 0.1);
    EXPECT_FLOAT_EQ(gun->barrelSpeed, 0.f);
}

TEST(WeaponFamily, ABowsArrowFliesFasterAndHitsHarderTheLongerItIsDrawn) {
    std::vector<float> damage;
    for (double pull : {0.3, 1.0}) {
        // A new range for each pull keeps the arrow from the first one out of the second count.
        RangeOptions o;
        o.startSlot = 22;
        Range r(o);
        r.settle();
        auto* bow = dynamic_cast<game::bow*>(r.inHand());
        ASSERT_TRUE(bow);
        r.hold("Fire1", true);
        r.s.stepSeconds(pull);
        // Letting go is what looses the arrow. Two steps later it must exist as the only
        // projectile, and the check is fatal because arrows[0] is read next.
        r.hold("Fire1", false);
        r.s.step(2);
        std::vector<game::WeaponProjectile*> arrows;
        r.s.world().findAll(arrows);
        ASSERT_EQ(arrows.size(), 1u);
        damage.push_back(arrows[0]->damage);
        EXPECT_EQ(r.stat("TotalShoot"), 0) << "an arrow is not a hitscan shot";
    }
    EXPECT_LT(damage[0], damage[1]);
}

TEST(WeaponFamily, TheShotgunFiresItsPelletsThroughFirebullet) {
    RangeOptions o;
    o.startSlot = 9;
    Range r(o);
    // At 3 m a wall 6 by 6 is broad enough to catch the whole spread, so all eight pellets must
    // register.
    eng::SceneObject& wall = r.target("Wall", 3.f, "HitBox", 14, {6.f, 6.f, 0.5f});
    r.settle();
    r.press("Fire1");
    r.s.stepSeconds(0.2);
    // Each pellet counts as a shot, so a single press adds 8.
    EXPECT_EQ(r.stat("TotalShoot"), r.inHand()->projectilecount);
    EXPECT_EQ(r.inHand()->projectilecount, 8);
    EXPECT_EQ(wall.getComponent<DamageRecorder>()->taken.size(), 8u);
}

TEST(WeaponFamily, TheDetonatorPlacesABombSetsItOffAndGivesThePreviousWeaponBack) {
    RangeOptions o;
    o.startSlot = 23;
    Range r(o);
    r.ground();
    eng::SceneObject& enemy = r.target("Enemy", 3.f, "HitBox", 14);
    r.settle();
    // Switching from slot 23 makes the carbine the previous weapon, the one expected back at the
    // end.
    r.selector->SwitchWeaponWithIndex(31);
    r.settle(2.0);
    ASSERT_EQ(r.selector->currentweapon, 31);
    r.press("Fire1");
    r.s.stepSeconds(1.0);
    EXPECT_TRUE(enemy.getComponent<DamageRecorder>()->taken.empty()) << "placed, not yet set off";
    // The same button places the bomb first and sets it off on the second press. The enemy must
    // then have taken damage exactly once.
    r.press("Fire1");
    r.s.stepSeconds(1.5);
    EXPECT_EQ(enemy.getComponent<DamageRecorder>()->taken.size(), 1u);
    EXPECT_EQ(r.selector->currentweapon, 23) << "the carbine is back in hand";
}
