// The weapon carousel: the starting slot, the overlay's grid and its wrap-around, drawing the
// chosen slot, switching from outside, ammunition per slot and the HUD texts.

#include "weapons_fixture.h"

#include "game/player/weapons/inventory_grid.h"

using namespace weapontest;

namespace {

// Drives the weapon carousel through injected input and direct calls, and compares its bookkeeping
// with the weapon objects that are really switched on. Three things must agree once a switch is
// over: weaponIndex, the slot being chosen; currentweapon, the slot in hand; and the single active
// object in Weapons. While a draw or put-away is under way, or the overlay is open, they may
// differ, so the tests step or settle before they compare. Spare rounds are kept twice, per slot
// in WeaponsAmmo and in the weapon itself, and the later tests follow how the two are brought
// together.
int activeWeapons(Range& r) {
    int n = 0;
    for (const eng::ObjectHandle& h : r.selector->Weapons)
        if (h && h->activeSelf()) ++n;
    return n;
}

} // namespace

// The saved slot counts only outside mode 4, and only if the rig has it; otherwise slot 17 stands
// in. A saved value of -1 means that nothing is stored, and mode -1 that there is no cross-scene
// state.
TEST(Inventory, TheStartingSlotComesFromTheStoreExceptInSurvival) {
    struct Case {
        const char* what;
        int mode, saved, expected;
    };
    for (const Case& c :
         {Case{"Solo takes the saved slot", 0, 9, 9}, Case{"Survival always starts with slot 4", 4, 9, 4},
          Case{"Survival over the first-run value", 4, 17, 4},
          Case{"a saved slot the rig does not have", 0, 99, 17}, Case{"nothing saved yet", 0, -1, 17},
          Case{"no cross-scene state", -1, 23, 23}}) {
        SCOPED_TRACE(c.what);
        RangeOptions o;
        o.mode = c.mode;
        o.startSlot = c.saved;
        Range r(o);
        // The slot is settled at once, before any weapon object is switched on.
        EXPECT_EQ(r.selector->currentweapon, c.expected);
        // The two waits end at 0.45 s and 0.55 s, on either side of the half-second mark.
        r.s.stepSeconds(0.45);
        EXPECT_EQ(activeWeapons(r), 0) << "the first draw comes after half a second";
        r.s.stepSeconds(0.1);
        ASSERT_EQ(activeWeapons(r), 1);
        EXPECT_TRUE(r.selector->weaponObject(c.expected)->activeSelf());
        // An unknown slot is reported once; the fallback alone would hide a bad saved value.
        if (c.saved == 99) {
            EXPECT_EQ(r.s.log().warnings().size(), 1u);
        }
    }
}

// Comparing the sorted slots with 0 to 32 catches a missing slot and a duplicate alike.
TEST(Inventory, TheGridHoldsEverySlotOnceInSevenRows) {
    std::vector<int> seen;
    for (const auto& row : game::inventory::rows())
        seen.insert(seen.end(), row.begin(), row.end());
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(33);
    for (int i = 0; i < 33; ++i)
        all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(seen, all);
    EXPECT_EQ(game::inventory::rowCount(), 7);
    // Row 3 has seven entries, with slot 13 in column 0 and slot 32 in column 6. Column 7
    // therefore wraps to 0 and column -1 to 6.
    EXPECT_EQ(game::inventory::slotAt(3, 7), 13) << "past the end of row 3 (slot 32) comes slot 13";
    EXPECT_EQ(game::inventory::slotAt(3, -1), 32);
    EXPECT_EQ(game::inventory::slotAt(7, 0), 0) << "rows wrap too";
    // Row -1 is the last row, 6, and column 1 there holds slot 31.
    EXPECT_EQ(game::inventory::slotAt(-1, 1), 31);
}

// The axis held down moves one column at a time: from slot 17 in column 4 to 18, then 32, then
// round to 13 in column 0. Browsing changes weaponIndex only; Fire1 turns the choice into the
// weapon in hand.
TEST(Inventory, BrowsingDownFromSlot32WrapsTo13AndFire1DrawsIt) {
    Range r; // slot 17: row 3, column 4
    r.settle();
    r.press("Inventory");
    EXPECT_TRUE(r.selector->inventoryOn);
    EXPECT_FALSE(r.body->respondstoInput) << "the player stands still while choosing";
    r.s.stepSeconds(0.3);
    EXPECT_EQ(activeWeapons(r), 0) << "the weapon in hand is put away";
    EXPECT_TRUE(r.selector->sUI && r.selector->sUI->activeSelf());

    r.input().injectAxis("Vertical", -1.f);
    std::vector<int> visited;
    for (int step = 0; step < 3; ++step) {
        const int before = r.selector->weaponIndex;
        // Held input moves on only after an interval, so each move gets up to 180 steps, or three
        // seconds, before the test gives up.
        ASSERT_TRUE(r.s.stepUntil([&] { return r.selector->weaponIndex != before; }, 60 * 3));
        visited.push_back(r.selector->weaponIndex);
    }
    // The axis is released before confirming, so that no further move can change the choice.
    r.input().injectAxis("Vertical", 0.f);
    EXPECT_EQ(visited, (std::vector<int>{18, 32, 13}));

    r.press("Fire1");
    EXPECT_FALSE(r.selector->inventoryOn);
    ASSERT_EQ(activeWeapons(r), 1) << "drawn at once: the overlay had put the old one away";
    // A draw that was still pending would have come by now and put a second weapon in hand.
    r.s.stepSeconds(0.6);
    ASSERT_EQ(activeWeapons(r), 1) << "one weapon in hand, never two";
    EXPECT_TRUE(r.selector->weaponObject(13)->activeSelf());
    EXPECT_EQ(r.selector->currentweapon, 13);
    EXPECT_TRUE(r.body->respondstoInput);
}

TEST(Inventory, StepsNeedTheirIntervalAndTheOverlayStaysShutOnALadder) {
    Range r;
    r.settle();
    r.press("Inventory");
    r.input().injectAxis("Horizontal", -1.f); // rows to the right: row + 1
    // Row changes are counted from step to step, so the result does not depend on which rows are
    // passed.
    int steps = 0, last = r.selector->currentrow;
    for (int i = 0; i < 60 * 5; ++i) {
        r.s.step();
        if (r.selector->currentrow != last) {
            ++steps;
            last = r.selector->currentrow;
        }
    }
    // Steps at about 0, 2 and 4 s give three. The lower bound of two shows that a held axis does
    // repeat.
    EXPECT_LE(steps, 3) << "five seconds hold at most three steps two seconds apart";
    EXPECT_GE(steps, 2);
    r.input().injectAxis("Horizontal", 0.f);
    r.press("Inventory");
    EXPECT_FALSE(r.selector->inventoryOn);
    r.s.stepSeconds(1.0);

    r.body->climbladder = true;
    r.press("Inventory");
    EXPECT_FALSE(r.selector->inventoryOn) << "refused while on a ladder";
}

TEST(Inventory, SwitchingFromOutsideTwiceToTheSameSlotDoesNothingTheSecondTime) {
    Range r;
    r.settle();
    r.selector->SwitchWeaponWithIndex(9);
    // Taken after the first call, so the switch under way is already included and a second one
    // would raise the number.
    const size_t running = r.s.world().scheduler().runningSequences();
    r.selector->SwitchWeaponWithIndex(9);
    EXPECT_EQ(r.s.world().scheduler().runningSequences(), running);
    r.s.stepSeconds(0.6);
    ASSERT_EQ(activeWeapons(r), 1);
    EXPECT_TRUE(r.selector->weaponObject(9)->activeSelf());
    EXPECT_EQ(r.selector->currentweapon, 9) << "the carousel knows what is in hand";
}

// The carousel keeps a count for each slot, and the weapon in hand keeps its own copy. A reload
// lowers both for that slot only. A pickup for another slot changes just the carousel's count,
// which that weapon learns at its next draw.
TEST(Inventory, SpareRoundsBelongToTheSlotInHand) {
    Range r;
    r.settle();
    // Read after settling, when the rounds loaded during the draw have already been taken off.
    const int pistolSpare = r.selector->WeaponsAmmo[17];
    EXPECT_EQ(pistolSpare, r.weapon(17)->ammo);
    // The carousel has no ammunition text here and must keep its counts without one.
    EXPECT_EQ(r.selector->ammotext.get(), nullptr);

    r.selector->SwitchWeaponWithIndex(23);
    r.settle();
    game::genericShooter* carbine = r.weapon(23);
    EXPECT_EQ(r.selector->WeaponsAmmo[23], carbine->ammo);
    // A partly used clip gives the reload something to take from the spare rounds.
    carbine->currentammo = 3;
    carbine->reload();
    r.settle();
    EXPECT_EQ(r.selector->WeaponsAmmo[23], carbine->ammo);
    EXPECT_EQ(r.selector->WeaponsAmmo[17], pistolSpare) << "another slot's count is left alone";

    r.selector->PickAmmo(17, 10);
    EXPECT_EQ(r.selector->WeaponsAmmo[17], pistolSpare + 10);
    EXPECT_EQ(r.weapon(17)->ammo, pistolSpare) << "only the weapon in hand hears of it";
    r.selector->PickAmmo(23, 10);
    EXPECT_EQ(carbine->ammo, r.selector->WeaponsAmmo[23]);
}

TEST(Inventory, TheAmmoTextShowsClipAndSpareOrNothingForWeaponsWithout) {
    RangeOptions o;
    o.startSlot = 0; // the knife carries no rounds
    Range r(o);
    auto& text = r.s.createWith<eng::Text>("AmmoHud");
    // The old wording proves that the text is really cleared, which an initially empty one could
    // not.
    text.text = "old";
    r.selector->ammotext = &text;
    auto& grenades = r.s.createWith<eng::Text>("GrenadeHud");
    r.selector->grenadetext = &grenades;
    r.settle();
    // A count of -1 marks a weapon without rounds, and for it the text is left blank instead of
    // showing a number.
    EXPECT_EQ(r.selector->WeaponsAmmo[0], -1);
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(grenades.text, "10");
    r.selector->SwitchWeaponWithIndex(17);
    r.settle();
    game::genericShooter* pistol = r.weapon(17);
    EXPECT_EQ(text.text, std::to_string(pistol->currentammo) + " / " + std::to_string(pistol->ammo));
}

// A pickup while the weapon in hand is not out (its first draw, the put-away half of a switch,
// the open overlay) is counted for that slot and reaches the weapon when it is drawn, with no
// error for the message nobody could receive yet.
TEST(Inventory, AmmoPickedUpWhileTheWeaponIsAwayReachesItAtTheDraw) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // range as an argument.
        void (*putAway)(Range&); // leaves slot 17 current but not out
    };
    for (const Case& c : {Case{"before the first draw", [](Range& r) { r.s.stepSeconds(0.2); }},
                          Case{"while a switch puts it away",
                               [](Range& r) {
                                   r.settle();
                                   r.selector->SwitchWeaponWithIndex(23);
                                   // At 0.3 s the old weapon is already off but slot 17 is still
                                   // the current one.
                                   r.s.stepSeconds(0.3);
                               }},
                          Case{"while the overlay is open", [](Range& r) {
                                   r.settle();
                                   r.press("Inventory");
                                   r.s.stepSeconds(0.3);
                               }}}) {
        SCOPED_TRACE(c.what);
        // The spare rounds of the pistol once drawn again, after a pickup of `rounds`.
        auto spareAfterDraw = [&](int rounds) {
            Range r; // slot 17, the pistol
            c.putAway(r);
            EXPECT_EQ(r.selector->currentweapon, 17);
            EXPECT_FALSE(r.selector->weaponObject(17)->activeInHierarchy());
            const int before = r.selector->WeaponsAmmo[17];
            r.selector->PickAmmo(17, rounds);
            EXPECT_EQ(r.selector->WeaponsAmmo[17], before + rounds);
            // The overlay is closed before the switch, so that all three cases end with the same
            // draw of slot 17.
            if (r.selector->inventoryOn) r.press("Inventory");
            r.selector->SwitchWeaponWithIndex(17);
            r.settle();
            EXPECT_TRUE(r.selector->weaponObject(17)->activeInHierarchy());
            EXPECT_EQ(r.weapon(17)->ammo, r.selector->WeaponsAmmo[17]) << "weapon and carousel agree";
            return r.weapon(17)->ammo; // the range fails on any error line of the weapons
        };
        EXPECT_EQ(spareAfterDraw(10) - spareAfterDraw(0), 10) << "the picked-up rounds are not lost";
    }
}
