/*
 * Ties weapon buttons to stored ownership: showing the list hides the locks of owned weapons, and
 * a click checks ownership again before it switches the active child, saves the number and hides
 * the list. A button number indexes the parallel arrays; the number saved comes from
 * weaponOrgGameID.
 */
#include "game/shop/in_level/in_game_inventory_handler_script.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

namespace game {

namespace {

// An index without a tag counts as not owned, so callers need not compare array lengths first.
bool owned(const std::vector<std::string>& tags, int i) {
    return i >= 0 && static_cast<size_t>(i) < tags.size() &&
           eng::prefs().getInt(tags[static_cast<size_t>(i)]) != 0;
}

} // namespace

void InGameInventoryHandlerScript::Awake() {
    if (weaponselector* w = eng::World::require().findFirst<weaponselector>())
        wSelector = eng::Handle<weaponselector>(w);
}

void InGameInventoryHandlerScript::OnEnable() {
    SetWeaponStat();
}

void InGameInventoryHandlerScript::SetWeaponStat() {
    for (size_t i = 0; i < weaponsLock.size(); ++i)
        if (owned(weaponTags, static_cast<int>(i)))
            if (eng::SceneObject* lock = weaponsLock[i].get()) lock->setActive(false);
}

void InGameInventoryHandlerScript::OnWeaponClick(int weaponID) {
    // A negative weaponID has already failed in owned, so the cast here sees only valid numbers.
    if (!owned(weaponTags, weaponID) || static_cast<size_t>(weaponID) >= weaponOrgGameID.size()) return;
    const int number = weaponOrgGameID[static_cast<size_t>(weaponID)];
    ENG_LOG_DEBUG("SELECTED WEAPON ID: ", number);
    if (eng::SceneObject* list = weaponList.get()) {
        const eng::Transform& t = list->transform();
        // With number 2 and four children, the third becomes active and the others inactive.
        for (size_t i = 0; i < t.childCount(); ++i)
            t.child(i)->object().setActive(static_cast<int>(i) == number);
    }
    eng::prefs().setInt(keys::kEquipWeapon, number);
    eng::prefs().setInt(keys::kEquipedWeaponID, number);
    object().setActive(false);
}

} // namespace game
