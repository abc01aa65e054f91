// The plain in-level weapon list of the shooter kit's body and the gate of a sliding panel.

#include "engine/store/store_module.h"
#include "engine/testing/scenario.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/saved_data.h"
#include "game/shop/in_level/in_game_inventory_handler.h"
#include "game/shop/in_level/in_game_inventory_handler_script.h"

#include <gtest/gtest.h>

namespace {

// A weapon list with three rows over four weapon objects. The ids in weaponOrgGameID are child
// positions under Weapons: row 2 has the tag "Carbin" and id 3, and child 3 is Carbine. Knife,
// child 0, has no row. The weapon objects all start active.
struct KitList {
    eng::test::Scenario s;
    eng::SceneObject* weapons = nullptr; // the kit's weapon list
    eng::SceneObject* list = nullptr;
    game::InGameInventoryHandlerScript* handler = nullptr;

    KitList() {
        game::writeFirstRunValues(eng::prefs(), s.world().random()); // "Pistol_1" and "Carbin" owned
        weapons = &s.create("Weapons");
        for (const char* n : {"Knife", "Pistol", "Rifle", "Carbine"})
            s.create(n, weapons);
        list = &s.create("WeaponList");
        // The list stays inactive until the tags, ids, locks and weapon parent are filled in, so
        // the handler is first enabled with complete data.
        list->setActive(false);
        handler = &s.add<game::InGameInventoryHandlerScript>(*list);
        // Tags, ids and locks are parallel arrays, matched by row.
        handler->weaponTags = {"Pistol_1", "CQ16", "Carbin"};
        handler->weaponOrgGameID = {1, 2, 3};
        for (const char* n : {"PistolLock", "RifleLock", "CarbineLock"})
            handler->weaponsLock.push_back(s.create(n, list).handle());
        handler->weaponList = weapons->handle();
        list->setActive(true);
        s.step(1);
    }
    bool on(const char* weapon) const { return s.object(std::string("Weapons/") + weapon).activeSelf(); }
};

} // namespace

TEST(InLevelKitWeaponList, OwnedWeaponsShowUnlockedAndAPickSelectsAndStoresIt) {
    KitList k;
    EXPECT_FALSE(k.s.object("WeaponList/PistolLock").activeSelf());
    EXPECT_TRUE(k.s.object("WeaponList/RifleLock").activeSelf());
    EXPECT_FALSE(k.s.object("WeaponList/CarbineLock").activeSelf());

    // The argument is a row, not a weapon id: row 2 leads to id 3, and that id is what both saved
    // keys receive.
    k.handler->OnWeaponClick(2);
    EXPECT_TRUE(k.on("Carbine"));
    EXPECT_FALSE(k.on("Knife") || k.on("Pistol") || k.on("Rifle"));
    EXPECT_EQ(eng::prefs().getInt(game::keys::kEquipWeapon), 3);
    EXPECT_EQ(eng::prefs().getInt(game::keys::kEquipedWeaponID), 3);
    EXPECT_FALSE(k.list->activeSelf());
}

TEST(InLevelKitWeaponList, ALockedOrUnknownWeaponDoesNothing) {
    // Row 1 is CQ16, which is not owned at first run; 3 is one past the last row and -1 lies
    // before the first.
    for (const int pick : {1, 3, -1}) {
        KitList k;
        const int equipped = eng::prefs().getInt(game::keys::kEquipWeapon);
        k.handler->OnWeaponClick(pick);
        EXPECT_TRUE(k.list->activeSelf()) << pick;
        EXPECT_EQ(eng::prefs().getInt(game::keys::kEquipWeapon), equipped) << pick;
        // Two weapons active at once shows that no selection ran, since a pick leaves just one on.
        EXPECT_TRUE(k.on("Knife") && k.on("Rifle")) << pick;
    }
}

TEST(InLevelPanelGate, ButtonsAreLockedOnOpeningUnlessTheOnceFlagIsUp) {
    eng::test::Scenario s;
    eng::SceneObject& parent = s.create("Canvas");
    s.add<eng::RectTransform>(parent);
    eng::SceneObject& home = s.create("Home", &parent);
    // The resting place the panel must return to, given to the gate as resetPos.
    s.add<eng::RectTransform>(home).anchoredPosition = {0.f, 0.f};
    eng::SceneObject& panel = s.create("Panel", &parent);
    auto& rt = s.add<eng::RectTransform>(panel);
    auto& gate = s.add<game::InGameINventoryHandler>(panel);
    auto& b = s.createWith<eng::Button>("Button", &panel);
    gate.btns = {eng::Handle<eng::Button>(&b)};
    gate.resetPos = home.handle();
    panel.setActive(false);

    gate.EnableScreen();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(b.interactable) << "a first opening locks the buttons";

    // Moves the panel away from home so that the position check after closing cannot pass by
    // itself.
    rt.anchoredPosition = {400.f, 0.f}; // slid out
    gate.DisableScreen();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(b.interactable);
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(0.f, 0.f)) << "back at its resting place";

    // Closing has just unlocked the button, so it is interactable before this second opening and
    // must still be so after it.
    gate.SetIsOnce(true);
    gate.EnableScreen();
    EXPECT_TRUE(b.interactable) << "the once flag leaves the buttons as they are";
    EXPECT_FALSE(gate.isOnce) << "and is used up";
}
