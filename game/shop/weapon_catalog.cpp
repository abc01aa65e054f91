#include "game/shop/weapon_catalog.h"

#include <array>

namespace game {

namespace {

// The rig's slots (content/tables/weapons.json): 4 HMG, 6 RPG, 7 Thumper, 9 SG, 10 QK, 14 PDR,
// 15 UZI, 16 Double Pistols, 17 Pistol, 18 Blaster, 19 Sniper, 20 M64, 23 Carbine, 24 CQ16,
// 25 M4, 26 Spectre M4, 27 GB, 28 BFG, 32 SMG-3; the other slots hold weapons the shop does not
// sell (melee, minigun, flamethrower, slugger, shield, revolver, bows, chainsaw, molotov,
// detonator). The carousel order follows the audio manager's weaponFireSfx list, one shot
// sound per entry.
constexpr std::array<WeaponCatalogEntry, kShopEntryCount> kCatalog{{
    {0, "Pistol_1", WeaponFamily::Pistol, 17},
    {1, "DoublePistol", WeaponFamily::Akimbo, 16},
    {2, "Carbin", WeaponFamily::Carbine, 23},
    {3, "CQ16", WeaponFamily::AssaultRifle, kFirstGiftSlot},
    {4, "M64", WeaponFamily::MarksmanRifle, 20},
    {5, "Smg3", WeaponFamily::Smg, 32},
    {6, "spectreM4", WeaponFamily::ScopedRifle, 26},
    {7, "SG", WeaponFamily::Shotgun, 9},
    {8, "Sniper", WeaponFamily::Sniper, 19},
    {9, "HMG", WeaponFamily::HeavyMachineGun, 4},
    {10, "GB", WeaponFamily::BattleRifle, 27},
    {11, "RPG", WeaponFamily::RocketLauncher, 6},
    {12, "thumper", WeaponFamily::GrenadeLauncher, 7},
    {13, "Blaster", WeaponFamily::Blaster, 18},
    {14, "BFG", WeaponFamily::EnergyCannon, 28},
    {15, "QK", WeaponFamily::AutoShotgun, 10},
    {16, "pdr", WeaponFamily::CompactSmg, kSecondGiftSlot},
    {17, "M4", WeaponFamily::AssaultRifle, 25},
}};

} // namespace

std::span<const WeaponCatalogEntry> weaponCatalog() {
    return kCatalog;
}

std::optional<WeaponCatalogEntry> catalogEntryForKey(std::string_view key) {
    for (const WeaponCatalogEntry& e : kCatalog)
        if (e.key == key) return e;
    return std::nullopt;
}

std::optional<int> rigSlotForKey(std::string_view key) {
    if (key == kUnsoldKey) return kUnsoldSlot;
    if (auto e = catalogEntryForKey(key)) return e->rigSlot;
    return std::nullopt;
}

} // namespace game
