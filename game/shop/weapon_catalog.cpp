#include "game/shop/weapon_catalog.h"

#include <array>

namespace game {

namespace {

// Rig inventory rows (slots): 0 handguns 0-3, 1 sub-machine guns 4-8, 2 shotguns 9-12,
// 3 carbines and personal defence weapons 13-18 and 32, 4 precision 19-22, 5 rifles, heavy
// and energy guns 23-29, 6 launchers 30-31. Free slots hold the rig's other weapons.
// The carousel order follows the audio manager's weaponFireSfx list, one shot sound per entry.
constexpr std::array<WeaponCatalogEntry, kShopEntryCount> kCatalog{{
    {0, "Pistol_1", WeaponFamily::Pistol, 0},
    {1, "DoublePistol", WeaponFamily::Akimbo, 1},
    {2, "Carbin", WeaponFamily::Carbine, 17},
    {3, "CQ16", WeaponFamily::AssaultRifle, kFirstGiftSlot},
    {4, "M64", WeaponFamily::BattleRifle, 25},
    {5, "Smg3", WeaponFamily::Smg, 4},
    {6, "spectreM4", WeaponFamily::CompactSmg, 5},
    {7, "SG", WeaponFamily::Shotgun, 9},
    {8, "Sniper", WeaponFamily::Sniper, 19},
    {9, "HMG", WeaponFamily::HeavyMachineGun, 26},
    {10, "GB", WeaponFamily::Minigun, 27},
    {11, "RPG", WeaponFamily::RocketLauncher, 30},
    {12, "thumper", WeaponFamily::GrenadeLauncher, 31},
    {13, "Blaster", WeaponFamily::Blaster, 28},
    {14, "BFG", WeaponFamily::EnergyCannon, 29},
    {15, "QK", WeaponFamily::Crossbow, 20},
    {16, "pdr", WeaponFamily::CompactSmg, kSecondGiftSlot},
    {17, "M4", WeaponFamily::AssaultRifle, 23},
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
