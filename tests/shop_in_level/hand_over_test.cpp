// The player's weapon hand-over: a level script hands out the remote detonator (slot 31) and
// the weapon held before it comes back afterwards, whichever way that weapon was drawn.

#include "level_fixture.h"

#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

#include <gtest/gtest.h>

using game::PlayerControllerWrapperScript;
using inlevelshoptest::Level;

namespace {

constexpr int kDetonator = PlayerControllerWrapperScript::kDetonatorSlot;

bool drawn(Level& l, int slot) {
    const eng::SceneObject* w = l.carousel().weaponObject(slot);
    return l.carousel().currentweapon == slot && w && w->activeSelf();
}

} // namespace

TEST(WeaponHandOver, TheDetonatorIsDrawnAndTheStartingWeaponComesBack) {
    Level l;
    const int start = l.carousel().currentweapon;
    ASSERT_EQ(start, eng::prefs().getInt(game::keys::kEquipedWeaponID));
    EXPECT_EQ(l.wrapper().weaponToEquipID, start);

    l.wrapper().EquipWeapon(kDetonator);
    l.settle();
    EXPECT_TRUE(drawn(l, kDetonator));
    EXPECT_FALSE(l.carousel().weaponObject(start)->activeSelf());
    EXPECT_EQ(l.wrapper().weaponToEquipID, start) << "the detonator is not remembered";

    l.wrapper().EquipWeaponLastWeapon();
    l.settle();
    EXPECT_TRUE(drawn(l, start));
    EXPECT_FALSE(l.carousel().weaponObject(kDetonator)->activeSelf());
}

TEST(WeaponHandOver, TheWeaponGivenBackIsTheOneInHandWhenTheDetonatorCame) {
    // Drawn through the hand-over itself, and drawn from the in-level weapon screen, which does
    // not go through it.
    for (const bool fromScreen : {false, true}) {
        SCOPED_TRACE(fromScreen ? "from the weapon screen" : "through EquipWeapon");
        Level l;
        const int sg = l.screen().shotgunInGameID.at(0);
        if (fromScreen) {
            eng::prefs().setInt("SG", 1);
            l.openAt(3);
            l.tapCard("Shotguns", "SG");
        } else {
            l.wrapper().EquipWeapon(sg);
        }
        l.settle();
        ASSERT_TRUE(drawn(l, sg));

        l.wrapper().EquipWeapon(kDetonator);
        l.settle();
        ASSERT_TRUE(drawn(l, kDetonator));
        l.wrapper().EquipWeaponLastWeapon();
        l.settle();
        EXPECT_TRUE(drawn(l, sg));
    }
}

TEST(WeaponHandOver, TheDetonatorGivesTheWeaponBackOnceItHasBeenSet) {
    Level l;
    const int start = l.carousel().currentweapon;
    l.wrapper().EquipWeapon(kDetonator);
    l.settle();
    eng::SceneObject* detonator = l.carousel().weaponObject(kDetonator);
    ASSERT_TRUE(detonator && detonator->activeSelf());
    // Place the charge, then set it off: the detonator's own hand-back.
    detonator->broadcastMessage(eng::Name("placebomb"));
    l.s.stepSeconds(1.0);
    detonator->broadcastMessage(eng::Name("setbomb"));
    l.settle();
    EXPECT_TRUE(drawn(l, start));
}
