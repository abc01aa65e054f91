/*
 * Keeps per-weapon arrays that grow on demand and passes selections and added rounds on to the
 * rig's carousel when one is set. totalWeapons is a stored count: changes of ownership leave it
 * alone, so callers run updateTotals afterwards, before inventoryFull is asked again.
 */
#include "game/mission/pickups/shooter_weapon_list.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera_component.h"
#include "game/player/weapons/weapon_table.h"
#include "game/player/weapons/weaponselector.h"

#include <algorithm>

namespace game {

void ShooterWeaponList::set(std::vector<bool>& v, int i, bool value) {
    if (i < 0) return;
    // Writing past the end grows the array with false entries, while a negative index is ignored.
    if (i >= static_cast<int>(v.size())) v.resize(static_cast<size_t>(i) + 1, false);
    v[static_cast<size_t>(i)] = value;
}

void ShooterWeaponList::Start() {
    if (have.empty() && rig) takeRigSlots();
    updateTotals();
}

void ShooterWeaponList::takeRigSlots() {
    weaponselector* r = rig.get();
    if (!r) return;
    const int slots = weaponselector::kSlots;
    const WeaponTable& table = WeaponTable::of(eng::World::require());
    // All arrays get the same length first, so a slot without a table row keeps usable defaults:
    // not melee, no rounds allowed, droppable.
    have.assign(slots, false);
    melee.assign(slots, false);
    droppable.assign(slots, false);
    countsToTotal.assign(slots, true);
    duplicate.assign(slots, false);
    ammo.assign(slots, 0);
    maxAmmo.assign(slots, 0);
    clipRounds.assign(slots, 0);
    for (int i = 0; i < slots; ++i) {
        const auto at = static_cast<size_t>(i);
        have[at] = at < r->HaveWeapons.size() && r->HaveWeapons[at];
        ammo[at] = at < r->WeaponsAmmo.size() ? std::max(r->WeaponsAmmo[at], 0) : 0;
        if (const WeaponStats* row = table.slot(i)) {
            // Weapons without rounds (knives, bats, saws) are the melee ones.
            melee[at] = row->spare < 0;
            maxAmmo[at] = std::max(row->spare, 0);
            clipRounds[at] = row->clip;
        }
        droppable[at] = !melee[at];
    }
    // With the limit equal to the slot count, the mirrored inventory is full once every slot is
    // owned.
    maxWeapons = slots;
    currentWeapon = r->currentweapon;
}

void ShooterWeaponList::selectWeapon(int index) {
    if (index < 0) return;
    setOwned(index, true);
    currentWeapon = index;
    if (weaponselector* r = rig.get()) {
        // The rig's slot is marked owned before the switch to it is requested; an index past its
        // slots skips the mark.
        if (static_cast<size_t>(index) < r->HaveWeapons.size())
            r->HaveWeapons[static_cast<size_t>(index)] = true;
        r->SwitchWeaponWithIndex(index);
    }
}

void ShooterWeaponList::dropWeapon(int index) {
    setOwned(index, false);
    setDuplicate(index, false);
    if (currentWeapon == index) currentWeapon = -1;
}

void ShooterWeaponList::updateTotals() {
    totalWeapons = 0;
    for (int i = 0; i < size(); ++i)
        if (owns(i) && counts(i)) ++totalWeapons;
}

int ShooterWeaponList::addAmmo(int index, int rounds) {
    if (index < 0 || rounds <= 0) return 0;
    if (index >= static_cast<int>(ammo.size())) ammo.resize(static_cast<size_t>(index) + 1, 0);
    int& now = ammo[static_cast<size_t>(index)];
    // With 75 rounds held, a ceiling of 90 and 30 offered, 15 are added. The outer max keeps a
    // count already above the ceiling from being lowered.
    const int added = std::max(0, std::min(rounds, maxAmmoOf(index) - now));
    now += added;
    // The rig gets the capped number, not the offered one, so both counts rise by the same amount.
    if (weaponselector* r = rig.get(); r && added > 0) r->PickAmmo(index, added);
    return added;
}

ShooterWeaponList* findWeaponList() {
    if (eng::Camera* cam = eng::Camera::main())
        if (auto* list = cam->object().getComponentInParent<ShooterWeaponList>()) return list;
    eng::World* w = eng::World::current();
    return w ? w->findFirst<ShooterWeaponList>() : nullptr;
}

} // namespace game
