// Pickups: the enemy-drop weapon, the kit weapon pickup's inventory rules, the rig's ammunition,
// weapon and grenade pickups, and the hold-to-pick objective item.

#include "pickups_fixture.h"

#include "engine/ui/image.h"
#include "game/mission/pickups/grenadepickup.h"
#include "game/mission/pickups/in_game_weapon_pickup_script.h"
#include "game/mission/pickups/player_pick_up_item_script.h"
#include "game/mission/pickups/shooter_weapon_list.h"
#include "game/mission/pickups/trigger_clip.h"
#include "game/mission/pickups/trigger_weapon.h"
#include "game/mission/pickups/weapon_pickup_holder.h"

#include <array>

using namespace pickuptest;

// The weapon is drawn anew each time the drop is switched on, so one object toggled 3000 times
// gives the whole sample. The yard has no rig, so nothing can touch the drop and take it during
// the count.
TEST(DropPickup, NeverShowsModelZeroOrFourAndShowsThreeTwiceAsOften) {
    Yard y({.rig = false});
    eng::SceneObject& drop = y.s.instantiate("level/WeaponDropPickup");
    auto* pickup = y.s.object("WeaponDropPickup/Holder").getComponent<game::InGameWeaponPickupScript>();
    ASSERT_EQ(pickup->weaponModels.size(), 6u);
    std::array<int, 6> seen{};
    const int showings = 3000;
    for (int i = 0; i < showings; ++i) {
        drop.setActive(true);
        int shown = -1, count = 0;
        // Scans all six models instead of trusting weaponID: exactly one may be active, and its
        // index has to agree with weaponID. A model left on from the previous showing would make
        // the count 2.
        for (size_t m = 0; m < pickup->weaponModels.size(); ++m)
            if (pickup->weaponModels[m]->activeSelf()) {
                shown = static_cast<int>(m);
                ++count;
            }
        ASSERT_EQ(count, 1);
        ASSERT_EQ(shown, pickup->weaponID);
        ++seen[static_cast<size_t>(shown)];
        // The drop has to go off before the next round, because setActive(true) on an object that
        // is already active would be no new activation and the same model would be counted again.
        drop.setActive(false);
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[4], 0);
    // Draws of 1..5 with 4 turned into 3: 3 takes 2/5, the others 1/5 each.
    for (int m : {1, 2, 5})
        EXPECT_NEAR(seen[static_cast<size_t>(m)], showings / 5, showings / 20) << "model " << m;
    // With 3000 showings the single shares are 600 and the double one 1200, each within 150. The
    // bands 450 to 750 and 1050 to 1350 don't overlap, so a random run can't blur the two weights.
    EXPECT_NEAR(seen[3], 2 * showings / 5, showings / 20);
}

// Runs the whole path from contact to equipment: the rig is moved onto the drop, which hides
// itself, hands its weapon to the carousel and sets the flag in the stats holder.
TEST(DropPickup, TouchingItEquipsItsWeaponOnTheRigAndMarksTheGunPicked) {
    Yard y;
    eng::SceneObject& drop = y.s.instantiate("level/WeaponDropPickup");
    drop.transform().setPosition({0, 0, 8});
    drop.setActive(true);
    auto* pickup = y.s.object("WeaponDropPickup/Holder").getComponent<game::InGameWeaponPickupScript>();
    y.s.step();
    // The weapon is random, so it is read from the pickup before the rig arrives. A negative value
    // would mean that the drawn model maps to no weapon, and the comparison below would prove
    // nothing.
    const int expected = pickup->weaponToEquip();
    ASSERT_GE(expected, 0);
    y.moveRig({0, 0, 8});
    // The drop is switched off rather than destroyed, so the reference stays valid here and the
    // same object can be shown again.
    EXPECT_FALSE(drop.activeSelf());
    EXPECT_EQ(y.carousel->equipWeapon, expected);
    EXPECT_TRUE(y.stats->pickUpGun);
}

namespace {

// A kit weapon list of four weapons: 0 knife (melee, kept), 1 pistol, 2 rifle, 3 shotgun.
struct KitCase {
    // Pointers to objects that the yard's scenario holds, so a KitCase must not be used after its
    // Yard is gone.
    game::ShooterWeaponList* list = nullptr;
    game::WeaponPickupHolder* pickup = nullptr;
    eng::SceneObject* pickupObject = nullptr;
};

// Builds a full inventory with a pickup next to it. The pickup's fields are filled in while it is
// inactive, so that switching it on finds the list and the weapon number in place; the step then
// lets it start before a test uses it.
KitCase kitPickup(Yard& y, int kitWeapon, bool removeOnUse = true) {
    auto& list = y.s.createWith<game::ShooterWeaponList>("KitWeapons");
    // The lists run in parallel, indexed by weapon number. Weapons 0, 1 and 2 are owned and all
    // count, which fills the limit of three, and 3 is the one left to pick up. The knife has no
    // ammunition, ceiling or clip.
    list.have = {true, true, true, false};
    list.melee = {true, false, false, false};
    list.droppable = {false, true, true, true};
    list.countsToTotal = {true, true, true, true};
    list.ammo = {0, 40, 90, 0};
    list.maxAmmo = {0, 60, 120, 40};
    list.clipRounds = {0, 12, 30, 8};
    list.maxWeapons = 3;
    list.currentWeapon = 2;
    eng::SceneObject& o = y.s.instantiate("level/KitWeaponPickup");
    o.setActive(false);
    auto* p = o.getComponent<game::WeaponPickupHolder>();
    p->weaponList = &list;
    p->weaponInGame_ID = {kitWeapon};
    // Kept at the same length as the list of weapon numbers, which has one entry.
    p->weaponObjects.resize(1);
    p->removeOnUse = removeOnUse;
    o.setActive(true);
    y.s.step();
    return {&list, p, &o};
}

} // namespace

// The gain is one clip, cut off at the ceiling. The pistol goes from 40 to 40 + 12 = 52, under its
// 60; the rifle at 100 would reach 130 and stops at 120. The pickup is used up only if something
// was added, so a full rifle or the knife leaves it in place.
TEST(KitWeaponPickup, UseOnAnOwnedWeaponAddsOneClipUpToItsCeiling) {
    struct Case {
        const char* what;
        int weapon;
        int ammoBefore;
        int ammoAfter;
        bool pickupStays;
    };
    for (const Case& c :
         {Case{"a clip's worth", 1, 40, 52, false}, Case{"capped at the ceiling", 2, 100, 120, false},
          Case{"full: nothing added, the pickup stays", 2, 120, 120, true},
          Case{"melee: nothing added, the pickup stays", 0, 0, 0, true}}) {
        SCOPED_TRACE(c.what);
        Yard y({.rig = false});
        KitCase k = kitPickup(y, c.weapon);
        // Set after the helper has run, since the helper writes its own starting ammunition.
        k.list->ammo[static_cast<size_t>(c.weapon)] = c.ammoBefore;
        k.pickup->PickUpItem();
        EXPECT_EQ(k.list->ammoOf(c.weapon), c.ammoAfter);
        EXPECT_EQ(k.pickupObject->activeSelf(), c.pickupStays);
        // Both outcomes play exactly one sound. The count starts from nothing in each case because
        // each builds its own yard.
        EXPECT_EQ(y.countNamed("OneShotAudio"), 1) << "the full sound, or the pickup sound";
    }
}

// Weapon 3 is not owned and there is no room for it, so one weapon has to leave. The rifle in hand
// goes itself; the knife is not droppable, so the choice moves on to weapon 1. With removeOnUse
// off, the pistol is exchanged, the pickup stays and weapon 3 is marked as a duplicate.
TEST(KitWeaponPickup, AFullInventoryLetsAWeaponGoForTheNewOne) {
    struct Case {
        const char* what;
        int held;
        bool removeOnUse;
        int letGo;
        bool newIsDuplicate;
    };
    for (const Case& c : {Case{"the droppable weapon in hand is dropped", 2, true, 2, false},
                          Case{"a knife in hand: the next droppable one goes", 0, true, 1, false},
                          Case{"a pickup that stays swaps and marks a duplicate", 1, false, 1, true}}) {
        SCOPED_TRACE(c.what);
        Yard y({.rig = false});
        KitCase k = kitPickup(y, 3, c.removeOnUse);
        k.list->currentWeapon = c.held;
        // The lists were written directly, so the totals are brought up to date before fullness is
        // asked for. With a free place nothing would have to be let go, and the case would test
        // another rule.
        k.list->updateTotals();
        ASSERT_TRUE(k.list->inventoryFull());
        k.pickup->PickUpItem();
        EXPECT_FALSE(k.list->owns(c.letGo));
        EXPECT_TRUE(k.list->owns(3));
        EXPECT_EQ(k.list->currentWeapon, 3);
        EXPECT_EQ(k.list->isDuplicate(3), c.newIsDuplicate);
        // One out and one in: 3 - 1 + 1 = 3.
        EXPECT_EQ(k.list->totalWeapons, 3) << "still within the inventory's size";
        EXPECT_EQ(k.pickupObject->activeSelf(), !c.removeOnUse);
    }
}

// The three pickups lie five units apart along z, so each move of the rig reaches one of them and
// its effect can be checked alone.
TEST(RigPickups, GiveWhatTheyHoldOnceAndGoAway) {
    Yard y;
    const int slot = 17;
    const int ammoBefore = y.carousel->WeaponsAmmo[slot];
    const int grenadesBefore = y.carousel->grenade;
    // Cleared first, so that finding it true at the end can only come from the weapon pickup.
    y.carousel->HaveWeapons[9] = false;

    eng::SceneObject& ammo = y.s.instantiate("level/AmmoPickup");
    ammo.transform().setPosition({0, 0, 5});
    eng::SceneObject& grenade = y.s.instantiate("level/GrenadePickup");
    grenade.transform().setPosition({0, 0, 10});
    eng::SceneObject& weapon = y.s.instantiate("level/WeaponPickup");
    weapon.transform().setPosition({0, 0, 15});
    auto* clip = ammo.getComponent<game::TriggerClip>();
    // The slot number is fixed in the pickup's template. If that changes, the test stops here
    // instead of comparing the ammunition of the wrong slot.
    ASSERT_EQ(clip->weaponNumber, slot);
    y.s.step();
    EXPECT_EQ(clip->inventory.get(), y.carousel) << "the scene's rig found by itself";

    // These pickups are destroyed when taken, unlike the enemy drop, so they are followed through
    // handles, which turn false once the object is gone. A plain reference could not be asked.
    eng::ObjectHandle a(&ammo), g(&grenade), w(&weapon);
    y.moveRig({0, 0, 5});
    // Walking off and on again gives nothing more.
    y.moveRig({0, 0, 2});
    y.moveRig({0, 0, 5});
    EXPECT_EQ(y.carousel->WeaponsAmmo[slot], ammoBefore + clip->ammo);
    EXPECT_FALSE(a);

    y.moveRig({0, 0, 10});
    EXPECT_EQ(y.carousel->grenade, grenadesBefore + 1);
    EXPECT_FALSE(g);

    y.moveRig({0, 0, 15});
    EXPECT_TRUE(y.carousel->HaveWeapons[9]);
    EXPECT_FALSE(w);
}

namespace {

struct HoldItem {
    game::PlayerPickUpItemScript* item = nullptr;
    eng::SceneObject* button = nullptr;
    eng::SceneObject* ring = nullptr;
    eng::SceneObject* effect = nullptr;
    eng::SceneObject* icon = nullptr;
    ActivationCounter* picked = nullptr;
    LevelPlacemenetManager* layout = nullptr;
};

HoldItem holdItem(Yard& y, glm::vec3 at) {
    HoldItem h;
    h.layout = &y.s.createWith<LevelPlacemenetManager>("Layout");
    eng::SceneObject& o = y.s.instantiate("level/HoldPickupItem");
    o.transform().setPosition(at);
    h.item = y.s.object("HoldPickupItem/Pickup").getComponent<game::PlayerPickUpItemScript>();
    h.button = &y.s.object("HoldPickupItem/HoldUI/HoldButton");
    h.ring = &y.s.object("HoldPickupItem/HoldUI/Ring");
    h.effect = &y.s.object("HoldPickupItem/Pickup/Highlight");
    h.icon = &y.s.object("HoldPickupItem/HoldUI/Picked");
    // Records that the inner object was switched on and off again. Its final state alone would
    // look the same if it had never been shown.
    h.picked = &y.s.add<ActivationCounter>(y.s.object("HoldPickupItem/Pickup/Item"));
    y.s.step();
    return h;
}

} // namespace

// Follows one complete hold: the button and ring appear when the rig is near and the highlight
// goes off, the ring fills at a growing rate, and completion fires its effects once.
TEST(HoldItem, ShowsItsButtonNearbyAndFillsFasterTheLongerItIsHeld) {
    Yard y;
    HoldItem h = holdItem(y, {0, 0, 8});
    EXPECT_FALSE(h.button->activeSelf());
    y.moveRig({0, 0, 8});
    EXPECT_TRUE(h.button->activeSelf());
    EXPECT_TRUE(h.ring->activeSelf());
    EXPECT_FALSE(h.effect->activeSelf());

    h.item->OnButtonDown();
    y.s.stepSeconds(1.0);
    const float afterOne = h.item->progress();
    y.s.stepSeconds(0.5);
    const float gainedNext = h.item->progress() - afterOne;
    // At a constant rate half a second would gain exactly half of what the first second did, so a
    // larger gain shows that filling speeds up.
    EXPECT_GT(gainedNext, afterOne / 2) << "the second half second fills more than the first second's half";
    const bool done = y.s.stepUntil([&] { return h.item->isComplete; }, 120);
    ASSERT_TRUE(done);
    // The clock has been running since the yard was built. The 0.1 covers the 3 + 1 + 3 = 7 frames
    // of setup before the button went down, about 0.12 s at 60 frames a second.
    EXPECT_NEAR(y.s.clock().time(), 2.2 + 0.1, 0.35) << "about 2.2 s of holding at 60 frames a second";

    EXPECT_EQ(h.picked->enabled, 1);
    EXPECT_EQ(h.picked->disabled, 1);
    EXPECT_FALSE(h.picked->object().activeSelf());
    // Comparing the whole list checks the argument and also that the call was made once, not on
    // each frame after completion.
    EXPECT_EQ(h.layout->killBaseCalls, std::vector<int>{6});
    EXPECT_FALSE(h.item->object().activeSelf());
    EXPECT_FALSE(h.button->activeSelf());
    EXPECT_TRUE(h.icon->activeSelf());
    EXPECT_FLOAT_EQ(h.ring->getComponent<eng::Image>()->fillAmount, 1.f);
}

// Both ways of ending a hold must drop the progress to zero, even one frame short of success.
TEST(HoldItem, LettingGoOrWalkingAwayShortOfFullStartsAgainFromNothing) {
    for (const bool walkAway : {false, true}) {
        SCOPED_TRACE(walkAway ? "walking out of the volume while holding" : "releasing the button at 0.99");
        Yard y;
        HoldItem h = holdItem(y, {0, 0, 8});
        y.moveRig({0, 0, 8});
        h.item->OnButtonDown();
        // Stops at the first frame at or above 0.99. The next assertion makes sure that this frame
        // did not already complete the item, which would leave nothing to interrupt.
        ASSERT_TRUE(y.s.stepUntil([&] { return h.item->progress() >= 0.99f; }, 300));
        ASSERT_FALSE(h.item->isComplete);
        if (walkAway) {
            // A single frame instead of the usual three: the button has to hide and the highlight
            // return in the very frame the rig leaves. The step after the branch is shared by both
            // ways.
            y.moveRig({0, 0, 0}, 1);
            EXPECT_FALSE(h.button->activeSelf());
            EXPECT_TRUE(h.effect->activeSelf());
        } else {
            h.item->OnButtonUp();
        }
        y.s.step();
        EXPECT_EQ(h.item->progress(), 0.f);
        y.s.stepSeconds(1.0);
        EXPECT_EQ(h.item->progress(), 0.f) << "no filling goes on after the hold ended";
        EXPECT_FALSE(h.item->isComplete);
        EXPECT_TRUE(h.layout->killBaseCalls.empty());
    }
}
