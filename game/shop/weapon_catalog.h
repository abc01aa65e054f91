#pragma once
// The weapon identifiers of the whole game in one table: the 18 shop entries in carousel
// order, each with its ownership key (settings store, 1 = owned) and the slot of the player's
// own rig that "EquipedWeaponID" names (33 slots, 0..32, grouped in the rig's inventory rows;
// content/tables/weapons.json says which weapon each slot holds, and a test keeps both tables
// naming the same weapon for every key).
//
// "EquipWeapon" names a weapon of the shooter kit's weapon list. That list is laid out in the
// rig's slot order, so an entry's kit index equals its rig slot: the in-level shop, which
// writes a rig slot into "EquipWeapon", and the TDM respawn, which reads it as a kit index,
// then agree. The first-run 17 of both keys is the pistol, owned from the start.
//
// Display names, descriptions, prices and stat bars are the shop scene's own data
// (content/scenes/WeaponSelection.json, made by gen_weapon_selection.py beside this file);
// a test checks that its keys and ids match this table.

#include <optional>
#include <span>
#include <string_view>

namespace game {

enum class WeaponFamily {
    Pistol,
    Akimbo,
    Carbine,
    AssaultRifle,
    ScopedRifle,
    BattleRifle,
    MarksmanRifle,
    Smg,
    CompactSmg,
    Shotgun,
    AutoShotgun,
    Sniper,
    HeavyMachineGun,
    RocketLauncher,
    GrenadeLauncher,
    Blaster,
    EnergyCannon
};

struct WeaponCatalogEntry {
    int entry;                               // shop carousel index, 0..17
    std::string_view key;                    // ownership key
    WeaponFamily family;                     // the shape of its showcase model
    int rigSlot;                             // "EquipedWeaponID"
    int kitIndex() const { return rigSlot; } // "EquipWeapon"
};

inline constexpr int kShopEntryCount = 18;
inline constexpr int kRigSlotCount = 33;

// Mission gifts (the mission complete screen): the weapon and the slot it equips.
inline constexpr std::string_view kFirstGiftKey = "CQ16";
inline constexpr int kFirstGiftSlot = 24;
inline constexpr std::string_view kSecondGiftKey = "pdr";
inline constexpr int kSecondGiftSlot = 14;
// "UZI" is an ownership key with a rig slot but no shop entry.
inline constexpr std::string_view kUnsoldKey = "UZI";
inline constexpr int kUnsoldSlot = 15;

std::span<const WeaponCatalogEntry> weaponCatalog();
std::optional<WeaponCatalogEntry> catalogEntryForKey(std::string_view key);
// The rig slot of an ownership key ("UZI" included); nullopt for a name that is not a weapon.
std::optional<int> rigSlotForKey(std::string_view key);

} // namespace game
