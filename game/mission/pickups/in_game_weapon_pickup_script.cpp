/*
 * Offers a random weapon each time it is enabled and equips it when a collider tagged Player
 * enters. weaponID links the steps: OnEnable draws it and shows the model at that index, and
 * weaponToEquip later translates it into the number to equip.
 */
#include "game/mission/pickups/in_game_weapon_pickup_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/mission/pickups/pickup_sound.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/mm_stats_holder.h"

namespace game {

namespace {
const eng::Name kPlayerTag("Player");
}

int InGameWeaponPickupScript::drawModel() const {
    // Model 0 is never drawn; with a single entry there is nothing else to draw.
    const int count = static_cast<int>(equipedWeaponID.size());
    return count > 1 ? eng::random().range(1, count) : weaponID;
}

void InGameWeaponPickupScript::OnEnable() {
    weaponID = drawModel();
    // Entry 4 is never offered and its share goes to 3: with six entries the draw is 1 to 5, and 3
    // comes up two times in five.
    if (weaponID == 4) weaponID = 3;
    for (size_t i = 0; i < weaponModels.size(); ++i)
        if (eng::SceneObject* m = weaponModels[i].get()) m->setActive(static_cast<int>(i) == weaponID);
}

void InGameWeaponPickupScript::OnDisable() {
    weaponID = drawModel();
}

// Looks up twice: if weaponID is 2, equipedWeaponID[2] is 5 and weaponOrgGameID[5] is 7, the
// result is 7. An index outside either list gives -1.
int InGameWeaponPickupScript::weaponToEquip() const {
    if (weaponID < 0 || weaponID >= static_cast<int>(equipedWeaponID.size())) return -1;
    const int original = equipedWeaponID[static_cast<size_t>(weaponID)];
    if (original < 0 || original >= static_cast<int>(weaponOrgGameID.size())) return -1;
    return weaponOrgGameID[static_cast<size_t>(original)];
}

void InGameWeaponPickupScript::OnTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(kPlayerTag)) return;
    if (!weaponList) weaponList = findWeaponList();
    // On -1 the player's weapon is left alone, while the steps after this block still run.
    if (const int weapon = weaponToEquip(); weapon >= 0) {
        if (ShooterWeaponList* l = weaponList.get()) {
            l->selectWeapon(weapon);
        } else {
            eng::World* w = eng::World::current();
            if (!wSelector && w) wSelector = w->findFirst<weaponselector>();
            if (weaponselector* s = wSelector.get()) s->SwitchWeaponWithIndex(weapon);
        }
    }
    if (eng::SceneObject* p = pickupObject.get()) p->setActive(false);
    if (SoundHandlerScript* shs = pickup_sound::audioManager()) shs->PlaySFX(shs->pickupAudio);
    if (MMStatsHolder* stats = MMStatsHolder::Instance.get()) stats->pickUpGun = true;
}

} // namespace game
