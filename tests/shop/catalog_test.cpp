// The weapon identifiers: the catalog table, the shop scene's per-entry data and the first-run
// values must tell one story.

#include "game/shell/saved_data.h"
#include "game/shop/weapon_catalog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

// Parsed on first use and kept in a static, so the returned reference stays valid for the whole
// run. Only root objects named Shop are searched. If none carries the component the result is a
// null value, so callers check is_object() before they index into it.
const nlohmann::json& shopHandler() {
    static const nlohmann::json handler = [] {
        std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / "scenes" / "WeaponSelection.json");
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& root : scene["objects"])
            if (root.value("name", "") == "Shop")
                for (const auto& c : root["components"])
                    if (c["type"] == "WeaponSelectionHandler") return c;
        return nlohmann::json();
    }();
    return handler;
}

// The path is relative to the content directory. A file that is missing or not valid JSON makes
// parse throw, which ends the calling test as failed.
nlohmann::json contentJson(const char* relative) {
    std::ifstream in(std::filesystem::path(GAME_CONTENT_DIR) / relative);
    return nlohmann::json::parse(in);
}

// Gives 0 for a stored 0 as well as for a key the table lacks. A weapon without a row, such as
// Smg3, therefore counts as not owned at the start.
int firstRunInt(std::string_view key) {
    for (const game::FirstRunValue& v : game::firstRunValues())
        if (v.key == key) return v.intValue;
    return 0;
}

} // namespace

TEST(WeaponCatalog, TheShopSceneSellsTheCatalogInItsOrder) {
    const nlohmann::json& shop = shopHandler();
    ASSERT_TRUE(shop.is_object()) << "no WeaponSelectionHandler on 'Shop'";
    const auto catalog = game::weaponCatalog();
    ASSERT_EQ(catalog.size(), static_cast<size_t>(game::kShopEntryCount));
    // The lists run in parallel: position i describes the same shop entry in each of them, so one
    // list of another length would leave entries without data or with surplus data.
    for (const char* list :
         {"weaponsTag", "weaponsName", "weaponsInfo", "weaponsAmountInGame", "weaponDamage", "weaponPower",
          "weaponRange", "weaponGrip", "weaponModels", "orgWeaponID", "weaponInGameWeaponID"})
        EXPECT_EQ(shop[list].size(), catalog.size()) << list;
    for (const game::WeaponCatalogEntry& e : catalog) {
        const auto i = static_cast<size_t>(e.entry);
        EXPECT_EQ(shop["weaponsTag"][i], std::string(e.key)) << "entry " << i;
        EXPECT_EQ(shop["orgWeaponID"][i], e.rigSlot) << e.key;
        EXPECT_EQ(shop["weaponInGameWeaponID"][i], e.kitIndex()) << e.key;
        const int price = shop["weaponsAmountInGame"][i];
        // The count-down moves in whole steps of a tenth of the price. A price of 9 would give a
        // step of 0, while 10 gives the smallest working step of 1.
        EXPECT_TRUE(price == 0 || price >= 10) << e.key << ": a price of 1 to 9 cannot count down";
        // Comparing the two conditions checks both directions: a free weapon must be owned from
        // the start, and an owned one must be free.
        EXPECT_EQ(price == 0, firstRunInt(e.key) == 1) << e.key << ": free exactly when owned from the start";
        for (const char* bar : {"weaponDamage", "weaponPower", "weaponRange", "weaponGrip"}) {
            const float fill = shop[bar][i];
            EXPECT_TRUE(fill > 0.f && fill <= 1.f) << e.key << " " << bar;
        }
    }
}

TEST(WeaponCatalog, IdsAreDistinctSlotsOfTheRigWithTheFixedOnesInPlace) {
    std::set<std::string_view> keys;
    // Starting the set with the unsold weapon's slot makes a catalog entry that takes that slot
    // fail like any other duplicate.
    std::set<int> slots{game::kUnsoldSlot};
    for (const game::WeaponCatalogEntry& e : game::weaponCatalog()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
        EXPECT_TRUE(slots.insert(e.rigSlot).second) << e.key << " shares slot " << e.rigSlot;
        EXPECT_GE(e.rigSlot, 0);
        EXPECT_LT(e.rigSlot, game::kRigSlotCount);
    }
    // Every weapon key but the one the shop does not sell.
    const std::set<std::string_view> all{"Pistol_1", "Carbin", "CQ16",    "spectreM4", "DoublePistol", "pdr",
                                         "thumper",  "Smg3",   "Blaster", "M64",       "QK",           "HMG",
                                         "Sniper",   "BFG",    "RPG",     "SG",        "M4",           "GB"};
    // Whole sets are compared, so a key missing from the catalog fails just as an extra one does.
    EXPECT_EQ(keys, all);
    // The two lookups differ in reach: catalogEntryForKey finds sold weapons only, while
    // rigSlotForKey also resolves the unsold one. A key unknown to both, such as "Knife", gives an
    // empty result and not some default slot.
    EXPECT_FALSE(game::catalogEntryForKey(game::kUnsoldKey));
    EXPECT_EQ(game::rigSlotForKey("UZI"), game::kUnsoldSlot);
    EXPECT_FALSE(game::rigSlotForKey("Knife"));

    EXPECT_EQ(game::rigSlotForKey("CQ16"), 24);
    EXPECT_EQ(game::rigSlotForKey("pdr"), 14);
    // The first-run equip numbers name the pistol, owned from the start, in both lists.
    EXPECT_EQ(firstRunInt("EquipedWeaponID"), game::catalogEntryForKey("Pistol_1")->rigSlot);
    // The two stored numbers are different kinds of index: EquipedWeaponID is checked as a rig
    // slot and EquipWeapon as a kit index. For the pistol both are 17.
    EXPECT_EQ(firstRunInt("EquipWeapon"), game::catalogEntryForKey("Pistol_1")->kitIndex());
    EXPECT_EQ(firstRunInt("Pistol_1"), 1);
}

// What the shop sells is what the rig draws: the slot an entry equips holds the weapon whose
// ownership key the entry sells, and every keyed weapon of the rig is sold (UZI aside).
TEST(WeaponCatalog, EveryEntryEquipsTheRigSlotThatHoldsItsWeapon) {
    const nlohmann::json table = contentJson("tables/weapons.json");
    std::map<std::string, int> slotOfKey;
    // Rig slots whose key is not a string have no ownership key and are left out, since the shop
    // has nothing to match them with.
    for (const auto& row : table["slots"])
        if (row["key"].is_string()) slotOfKey[row["key"]] = row["slot"];
    for (const game::WeaponCatalogEntry& e : game::weaponCatalog()) {
        const auto found = slotOfKey.find(std::string(e.key));
        ASSERT_NE(found, slotOfKey.end()) << "no rig slot holds " << e.key;
        EXPECT_EQ(e.rigSlot, found->second) << e.key;
        // Each matched key is taken out, so what remains at the end are the keyed rig weapons that
        // no entry sells. A second entry with the same key would find nothing and fail the
        // assertion above.
        slotOfKey.erase(found);
    }
    const std::map<std::string, int> unsold{{std::string(game::kUnsoldKey), game::kUnsoldSlot}};
    EXPECT_EQ(slotOfKey, unsold) << "keyed rig weapons the shop does not sell";
}

// Test fire plays the shot of the weapon on show: the audio manager's list has, per entry, the
// fire sound of the rig weapon's sound family.
TEST(WeaponCatalog, TestFireSoundsLikeTheRigWeapon) {
    const nlohmann::json table = contentJson("tables/weapons.json");
    const nlohmann::json manifest = contentJson("audio/manifest.json");
    const nlohmann::json audio = contentJson("templates/AudioManager.json");
    // Two lookups that are chained below: a sound family gives the name of its fire clip, and a
    // clip name gives its file.
    std::map<std::string, std::string> fileOf, fireOfFamily;
    // The manifest names files relative to the audio folder, while the manager's template lists
    // them from the content directory, hence the added prefix.
    for (const auto& c : manifest["clips"])
        fileOf[c["name"]] = "audio/" + c["file"].get<std::string>();
    for (const auto& w : manifest["weapons"])
        fireOfFamily[w["family"]] = w["fire"];
    // This stays null when the template has no such component. A null value has size 0, so the
    // size check below stops the test before anything is indexed.
    nlohmann::json shots;
    for (const auto& c : audio["components"])
        if (c["type"] == "SoundHandlerScript") shots = c["weaponFireSfx"];
    ASSERT_EQ(shots.size(), static_cast<size_t>(game::kShopEntryCount));
    for (const game::WeaponCatalogEntry& e : game::weaponCatalog()) {
        // The rows are picked by position, which works only while row n describes slot n. The
        // assertion that follows checks this for each row used.
        const auto& row = table["slots"][static_cast<size_t>(e.rigSlot)];
        ASSERT_EQ(row["slot"], e.rigSlot);
        const std::string family = row["audio"];
        // Checked before the lookup, because operator[] on the map would quietly insert an empty
        // clip name for an unknown family.
        ASSERT_TRUE(fireOfFamily.count(family)) << family;
        EXPECT_EQ(shots[static_cast<size_t>(e.entry)], fileOf[fireOfFamily[family]])
            << e.key << " (" << family << ")";
    }
}
