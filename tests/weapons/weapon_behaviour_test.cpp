// The weapon behaviours: reloading, the empty gun, fire rates, grenades, poses and gates, and
// every weapon of the rig against a target in front of it.

#include "weapons_fixture.h"

#include "game/player/weapons/grenade.h"
#include "game/player/weapons/throwgrenade.h"
#include "game/player/weapons/weapon_table.h"

using namespace weapontest;

namespace {

// Plays the weapons as a player would, by pressing and holding buttons in a range with the full
// rig, and checks their timing, ammunition and locks. This helper picks the weapon in hand; its
// default mode of -1 leaves out the cross-scene state. Each test then settles, so that the draw
// and any reload belonging to it are over before numbers are changed or buttons pressed. A weapon
// shares state with the carousel, the player's body and the firer, so the tests also check that
// what it takes or locks there is given back.
RangeOptions startingWith(int slot, int mode = -1) {
    RangeOptions o;
    o.startSlot = slot;
    o.mode = mode;
    return o;
}

} // namespace

// With 5 rounds in a clip of 20 and 12 spare, the result is 12 / 0, not 17 / 0: the 5 left in the
// clip are discarded before the spare rounds go in.
TEST(WeaponBehaviour, AReloadFillsTheClipFromSpareAndDropsWhatWasLeft) {
    Range r(startingWith(23));
    r.settle();
    game::genericShooter* gun = r.inHand();
    ASSERT_TRUE(gun);
    gun->clipSize = 20;
    gun->currentammo = 5;
    gun->ammo = 12;
    gun->reload();
    EXPECT_TRUE(gun->isreloading);
    // For the length of the reload the player can neither switch nor climb, and both must be
    // released at its end.
    EXPECT_FALSE(r.selector->canswitch);
    EXPECT_FALSE(r.body->canclimb);
    r.s.stepSeconds(gun->reloadTime + 0.1);
    EXPECT_EQ(gun->currentammo, 12);
    EXPECT_EQ(gun->ammo, 0);
    // The carousel's count for the slot has to follow the weapon's, or the next draw would bring
    // spent rounds back.
    EXPECT_EQ(r.selector->WeaponsAmmo[23], 0);
    EXPECT_FALSE(gun->isreloading);
    EXPECT_TRUE(r.selector->canswitch);
    EXPECT_TRUE(r.body->canclimb);
    EXPECT_EQ(r.ammoText->text, "Ammo: 12 / 0");
}

// With neither clip nor spare rounds, Fire1 turns into a melee strike. Three presses give three
// strikes of 1000 on the target two metres away and no counted shot, while the spoken cue is heard
// only at the first.
TEST(WeaponBehaviour, AnEmptyGunBashesOnFire1AndCallsOutOfAmmoOnce) {
    Range r(startingWith(17));
    r.shs->outOfAmmo = {silentClip("out_of_ammo", 30.f)}; // still sounding at the end: counts every cue
    eng::SceneObject& enemy = r.target("Enemy", 2.f, "HitBox", 14);
    r.settle();
    game::genericShooter* pistol = r.inHand();
    pistol->currentammo = 0;
    pistol->ammo = 0;
    eng::SceneObject* arm = pistol->meleeweapon.get();
    ASSERT_TRUE(arm);
    for (int i = 0; i < 3; ++i) {
        r.press("Fire1");
        EXPECT_TRUE(arm->activeSelf()) << "press " << i << " bashes";
        // A second is enough for the arm to be put away, so the next press starts a new bash.
        r.s.stepSeconds(1.0);
        EXPECT_FALSE(arm->activeSelf());
    }
    EXPECT_EQ(r.sfx->oneShotCount(), 1u) << "the out-of-ammo cue plays once per weapon";
    EXPECT_EQ(pistol->id, 1);
    EXPECT_EQ(r.stat("TotalShoot"), 0);
    const auto& taken = enemy.getComponent<DamageRecorder>()->taken;
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_FLOAT_EQ(taken[0], 1000.f);

    // Rounds picked up afterwards load and fire again.
    pistol->pickAmmo(24);
    // No reload is asked for here: picking up rounds with an empty clip starts one by itself.
    r.s.stepSeconds(pistol->reloadTime + 0.5);
    EXPECT_EQ(pistol->currentammo, pistol->clipSize);
    r.press("Fire1");
    EXPECT_EQ(r.stat("TotalShoot"), 1);
}

// The expected numbers are whole trigger pulls over the time held. For slot 15, 2 s are 120 steps,
// and a shot every fourth step makes 30.
TEST(WeaponBehaviour, HoldingFire1ShootsAtTheWeaponsRate) {
    struct Case {
        int slot;
        double seconds;
        int shots;
    };
    // Semi-automatic weapons fire once per fire clip (1 / fireRate s); the automatic variant
    // every fourth frame.
    for (const Case& c :
         {Case{17, 2.0, 8}, Case{23, 2.0, 14}, Case{4, 2.0, 20}, Case{15, 2.0, 30}, Case{19, 2.5, 2}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        Range r(startingWith(c.slot));
        r.target("Wall", 20.f);
        r.settle(6.0);
        r.hold("Fire1", true);
        r.s.stepSeconds(c.seconds);
        r.hold("Fire1", false);
        // The counter goes up by one for each pellet, so it is divided by the pellets per shot.
        const int shots = r.stat("TotalShoot") / r.inHand()->projectilecount;
        // One shot either way is allowed, depending on where the hold begins and ends within the
        // firing cycle.
        EXPECT_NEAR(shots, c.shots, 1);
    }
}

// Presses come at about 0 s, 0.5 s and 1.6 s. The middle one is within a second of the first and
// is ignored, so the stock goes from 10 to 9 and then 8, with two grenades in the world.
TEST(WeaponBehaviour, OneGrenadeASecondAndOnlyWhileTheCarouselHasSome) {
    Range r(startingWith(23));
    r.settle();
    eng::SceneObject* arm = r.inHand()->grenadethrower.get();
    ASSERT_TRUE(arm);
    r.press("ThrowGrenade");
    EXPECT_TRUE(arm->activeSelf());
    r.s.stepSeconds(0.5);
    EXPECT_EQ(r.selector->grenade, 9);
    r.press("ThrowGrenade"); // within the second
    r.s.stepSeconds(0.5);
    EXPECT_EQ(r.selector->grenade, 9);
    r.s.stepSeconds(0.6);
    r.press("ThrowGrenade");
    r.s.stepSeconds(0.5);
    EXPECT_EQ(r.selector->grenade, 8);
    std::vector<game::grenade*> thrown;
    r.s.world().findAll(thrown);
    EXPECT_EQ(thrown.size(), 2u);

    r.selector->grenade = 0;
    // The wait rules out the one-second interval, leaving the empty stock as the only reason for
    // the refusal.
    r.s.stepSeconds(1.5);
    r.press("ThrowGrenade");
    r.s.stepSeconds(0.5);
    EXPECT_EQ(r.selector->grenade, 0);
}

TEST(WeaponBehaviour, AThrownGrenadeBlowsUpAfterItsFuseAndHurtsEnemiesAround) {
    Range r(startingWith(23));
    eng::SceneObject& enemy = r.target("Enemy", 4.f, "HitBox", 14, {2.f, 4.f, 0.5f});
    // Without a floor the grenade would fall out of reach before its fuse ran out.
    r.ground();
    r.settle();
    r.press("ThrowGrenade");
    r.s.stepSeconds(4.0);
    const auto& taken = enemy.getComponent<DamageRecorder>()->taken;
    ASSERT_EQ(taken.size(), 1u) << "one blast, once per object tree";
    EXPECT_FLOAT_EQ(taken[0], 150.f);
}

// Fire1 stays down throughout, so shooting must resume when the running stops, without a new
// press. The reticle goes and returns together with the permission to fire.
TEST(WeaponBehaviour, RunningLowersTheGunAndHoldsFire) {
    Range r(startingWith(23));
    r.target("Wall", 20.f);
    eng::SceneObject& reticle = r.s.create("Reticle");
    r.selector->AIM = reticle.handle();
    r.settle();
    r.body->running = true;
    r.hold("Fire1", true);
    r.s.stepSeconds(1.0);
    EXPECT_EQ(r.stat("TotalShoot"), 0);
    EXPECT_FALSE(reticle.activeSelf());
    r.body->running = false;
    r.s.stepSeconds(1.0);
    EXPECT_GT(r.stat("TotalShoot"), 0);
    EXPECT_TRUE(reticle.activeSelf());
    r.hold("Fire1", false);
}

TEST(WeaponBehaviour, TheReloadCallOutIsHeardInSoloTdmAndBombDiffusalOnly) {
    for (int mode : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Range r(startingWith(23, mode));
        r.shs->reloadingVO = {silentClip("reloading", 30.f)};
        r.settle();
        // Sounds played during the draw are left out by comparing with this count.
        const uint32_t before = r.sfx->oneShotCount();
        r.inHand()->currentammo = 1;
        r.inHand()->reload();
        // Read with no step in between, so the call-out has to start within reload() itself. Modes
        // 0 to 2 have it; 3 and 4 stay silent.
        EXPECT_EQ(r.sfx->oneShotCount() - before, mode <= 2 ? 1u : 0u);
    }
}

// A headshot leaves the raised force on the shared firer, and the next weapon would inherit it if
// its draw did not write its own numbers.
TEST(WeaponBehaviour, ADrawGivesTheFirerTheWeaponsNumbersBack) {
    Range r(startingWith(17));
    r.settle();
    r.firer->force = 2000.f; // as after a headshot
    r.selector->SwitchWeaponWithIndex(23);
    r.settle();
    const game::WeaponStats* carbine = game::WeaponTable::of(r.s.world()).slot(23);
    EXPECT_FLOAT_EQ(r.firer->force, carbine->force);
    EXPECT_FLOAT_EQ(r.firer->damage, carbine->damage);
    EXPECT_FLOAT_EQ(r.firer->range, carbine->range);
}

// A weapon put away half-way cannot finish its reload or bash, so whatever that action had locked
// must be released some other way. Both interruptions are tried in turn on the same range.
TEST(WeaponBehaviour, PuttingAGunAwayInTheMiddleOfAReloadDoesNotLockTheCarousel) {
    Range r(startingWith(23));
    r.settle();
    r.inHand()->currentammo = 2;
    r.inHand()->reload();
    EXPECT_FALSE(r.selector->canswitch);
    // The direct call goes through even though canswitch is false.
    r.selector->SwitchWeaponWithIndex(17); // the in-level shop does not wait for reloads
    r.settle(); // the pistol's own draw reload holds them for its length, no longer
    EXPECT_TRUE(r.selector->canswitch);
    EXPECT_TRUE(r.body->canclimb);
    r.press("Melee");
    r.selector->SwitchWeaponWithIndex(23); // and put away in the middle of a bash
    r.settle();
    EXPECT_FALSE(r.inHand()->retract) << "drawn again, the gun is not stuck put away";
    EXPECT_TRUE(r.inHand()->canfire);
}

TEST(WeaponBehaviour, EveryWeaponOfTheRigHurtsATargetInFrontOfIt) {
    for (int slot = 0; slot < 33; ++slot) {
        Range r(startingWith(slot));
        const game::WeaponStats* stats = game::WeaponTable::of(r.s.world()).slot(slot);
        ASSERT_TRUE(stats);
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + stats->id + " (" + stats->behaviour + ")");
        // The chainsaw is tried from one metre, the others from two and a half.
        const bool close = stats->behaviour == "chainsaw";
        eng::SceneObject& enemy = r.target("Enemy", close ? 1.0f : 2.5f, "HitBox", 14, {3.f, 3.f, 1.f});
        r.ground();
        r.settle(6.0);
        ASSERT_TRUE(r.inHand());
        // The component on the weapon object must be of the very type that the table names for the
        // slot.
        EXPECT_STREQ(r.inHand()->type().name().c_str(), stats->behaviour.c_str());
        // This behaviour needs two separate presses, so holding the button as for the rest would
        // not do.
        if (stats->behaviour == "remoter") {
            r.press("Fire1"); // places the bomb
            r.s.stepSeconds(1.0);
            r.press("Fire1"); // sets it off
        } else {
            r.hold("Fire1", true);
            r.s.stepSeconds(1.5);
            r.hold("Fire1", false); // a bow looses on release
        }
        // Leaves time for projectiles still in flight and for delayed blasts before the damage is
        // added up.
        r.s.stepSeconds(1.5);
        EXPECT_GT(enemy.getComponent<DamageRecorder>()->total(), 0.f);
    }
}
