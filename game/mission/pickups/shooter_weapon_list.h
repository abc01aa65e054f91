#pragma once
// The shooter kit's weapon list as the weapon pickups use it: per kit weapon whether it is
// owned, its rounds and their ceiling, one clip's worth of rounds, and its melee, droppable,
// counts-toward-the-total and duplicate marks; how many weapons the inventory holds; the weapon
// in hand. Arrays are indexed by kit weapon number; an index past an array reads as false / 0.
//
// The kit's list follows the own rig's slots (kit index = rig slot), so with `rig` set the list
// mirrors itself onto the rig's carousel: when its arrays are empty before the first frame it
// takes the rig's slots (owned flags, spare rounds, ceilings and clips from the weapon table),
// a selection draws that slot on the rig and added rounds go to the rig's spare count.
//
// Found by the pickups on the main camera's object or above it, else as the scene's first one.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class weaponselector;

class ShooterWeaponList : public eng::Component {
public:
    std::vector<bool> have, melee, droppable, countsToTotal, duplicate;
    std::vector<int> ammo, maxAmmo, clipRounds;
    int maxWeapons = 10;    // weapons the inventory holds at most (those counting toward the total)
    int currentWeapon = -1; // kit weapon in hand, -1 for none
    int totalWeapons = 0;   // owned weapons counting toward the total, after updateTotals()
    eng::Handle<weaponselector> rig;

    void Start() override;

    // Puts the weapon in hand (marking it owned). The kit's fade and quick-switch choices are
    // always off for pickups.
    void selectWeapon(int index);
    // Takes the weapon out of the inventory (and out of the hand).
    void dropWeapon(int index);
    void updateTotals();
    // Adds rounds, capped at the weapon's ceiling; returns the rounds actually added.
    int addAmmo(int index, int rounds);

    bool owns(int index) const { return flag(have, index); }
    bool isMelee(int index) const { return flag(melee, index); }
    bool canDrop(int index) const { return flag(droppable, index); }
    bool counts(int index) const { return flag(countsToTotal, index); }
    bool isDuplicate(int index) const { return flag(duplicate, index); }
    int ammoOf(int index) const { return number(ammo, index); }
    int maxAmmoOf(int index) const { return number(maxAmmo, index); }
    int clipOf(int index) const { return number(clipRounds, index); }
    bool inventoryFull() const { return totalWeapons >= maxWeapons; }
    int size() const { return static_cast<int>(have.size()); }

    void setOwned(int index, bool owned) { set(have, index, owned); }
    void setDuplicate(int index, bool mark) { set(duplicate, index, mark); }

    // Fills the arrays from the rig's carousel (used before the first frame when they are empty).
    void takeRigSlots();

    ENG_COMPONENT(ShooterWeaponList, eng::Component,
                  ENG_FIELDS(have, melee, droppable, countsToTotal, duplicate, ammo, maxAmmo, clipRounds,
                             maxWeapons, currentWeapon, totalWeapons, rig),
                  ENG_OPS(selectWeapon, dropWeapon, updateTotals))

private:
    static bool flag(const std::vector<bool>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) && v[i];
    }
    static int number(const std::vector<int>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0;
    }
    static void set(std::vector<bool>& v, int i, bool value);
};

// The kit weapon list the pickups act on: on the main camera's object or above it, else the
// scene's first one; nullptr when the scene has none.
ShooterWeaponList* findWeaponList();

} // namespace game
