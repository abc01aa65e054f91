/*
 * Offers a randomly drawn weapon model and puts the matching kit weapon into the shooter list.
 * There are two ways in: touching the pickup selects the weapon straight away, while PickUpItem
 * applies the rules for ammunition, capacity and duplicates first. Both end in RemovePickup, which
 * plays the sound and, for a pickup that is used up, frees what is attached to it before hiding
 * it. DestroyWeapon is the timed way out.
 */
#include "game/mission/pickups/weapon_pickup_holder.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/pickups/pickup_sound.h"
#include "game/player/weapons/weapon_projectile.h"
#include "game/player/weapons/weaponselector.h"
#include "kits/shooter/impact_effect.h"
#include "kits/shooter/object_pool.h"

#include <algorithm>

namespace game {

namespace {
const eng::Name kPlayerTag("Player");
const eng::Name kUsableTag("Usable");
constexpr float kPickupVolume = 0.75f;
} // namespace

void WeaponPickupHolder::OnEnable() {
    // With no models, weaponNumber keeps the value it was given.
    if (weaponObjects.empty()) return;
    weaponNumber = eng::random().range(0, static_cast<int>(weaponObjects.size()));
    showModel(weaponNumber);
}

void WeaponPickupHolder::showModel(int index) {
    for (size_t i = 0; i < weaponObjects.size(); ++i)
        if (eng::SceneObject* m = weaponObjects[i].get()) m->setActive(static_cast<int>(i) == index);
}

ShooterWeaponList* WeaponPickupHolder::list() {
    // Looked up on first need and kept; while none is found, each call searches again.
    if (!weaponList) weaponList = findWeaponList();
    return weaponList.get();
}

int WeaponPickupHolder::kitWeapon() const {
    // With weaponInGame_ID {3, 7}, model 1 stands for kit weapon 7; model 2 lies past the table
    // and stands for kit weapon 2.
    if (weaponNumber >= 0 && weaponNumber < static_cast<int>(weaponInGame_ID.size()))
        return weaponInGame_ID[static_cast<size_t>(weaponNumber)];
    return weaponNumber;
}

void WeaponPickupHolder::Start() {
    ShooterWeaponList* l = list();
    if (l && l->rig) weaponObj = l->rig->weaponObject(kitWeapon());
    // The pickup's solid collider must not stop the player walking onto it.
    eng::World* w = eng::World::current();
    eng::SceneObject* player = w ? w->findWithTag(kPlayerTag) : nullptr;
    auto* mine = getComponent<eng::Collider>();
    if (!player || !player->activeInHierarchy() || !mine) return;
    if (auto* capsule = player->getComponent<eng::CharacterController>())
        eng::Physics::IgnoreCollision(*mine, *capsule);
}

void WeaponPickupHolder::OnTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(kPlayerTag)) return;
    ENG_LOG_DEBUG("TRIGGER PLAYER!!!");
    if (ShooterWeaponList* l = list()) l->selectWeapon(kitWeapon());
    RemovePickup();
}

void WeaponPickupHolder::PickUpItem() {
    ShooterWeaponList* l = list();
    if (!l) return;
    const int weapon = kitWeapon();
    const glm::vec3 here = transform().position();
    // A weapon already owned is worth one clip of rounds. At the ceiling, for a melee weapon or
    // for a pickup that stays, it plays the full sound and changes nothing.
    if (l->owns(weapon)) {
        if (l->ammoOf(weapon) >= l->maxAmmoOf(weapon) || !removeOnUse || l->isMelee(weapon)) {
            pickup_sound::playAt(fullSound, here);
            return;
        }
        // addAmmo caps the clip at the ceiling, and the pickup is used up even if just part of it
        // fitted.
        l->addAmmo(weapon, l->clipOf(weapon));
    } else if (l->inventoryFull() && l->counts(weapon)) {
        const int held = l->currentWeapon;
        if (l->canDrop(held)) {
            letGo(*l, held, weapon);
        } else {
            // Let go of the next owned droppable weapon, searching on from the one in hand.
            int found = -1;
            // With weapon 3 in hand out of 6, this tries 4 and 5, and the second loop then tries
            // 0, 1 and 2. An empty hand (-1) starts at 0.
            for (int i = std::max(held, 0); i < l->size() && found < 0; ++i)
                if (i != held && l->owns(i) && l->canDrop(i)) found = i;
            for (int i = 0; i < l->size() && found < 0; ++i)
                if (i != held && l->owns(i) && l->canDrop(i)) found = i;
            if (found >= 0) letGo(*l, found, weapon);
        }
    }
    l->setOwned(weapon, true);
    // A pickup that stays can hand out its weapon again, so the weapon is marked as a duplicate;
    // letGo reads that mark when the weapon later has to make room.
    l->setDuplicate(weapon, !removeOnUse);
    l->selectWeapon(weapon);
    // Recounted last, because setOwned and selectWeapon do not touch the total that the next
    // pickup's capacity check reads.
    l->updateTotals();
    RemovePickup();
}

// Frees one place for the incoming weapon and records in weaponToDrop which one went. The hand may
// still point at the old weapon afterwards; PickUpItem's selectWeapon call then replaces it.
void WeaponPickupHolder::letGo(ShooterWeaponList& l, int held, int incoming) {
    weaponToDrop = held;
    if (!removeOnUse || l.isDuplicate(held) || l.isDuplicate(incoming)) {
        // A pickup that stays (or a duplicate) must not leave a second copy lying about.
        l.setOwned(held, false);
        l.setDuplicate(incoming, true);
    } else {
        l.dropWeapon(held);
    }
    l.updateTotals();
}

void WeaponPickupHolder::RemovePickup() {
    pickup_sound::playAt(pickupSound, transform().position(), kPickupVolume);
    if (!removeOnUse) return;
    // Must come before hiding: the release skips effects that are not active and enabled, and
    // arrows still parented here would vanish with the pickup.
    FreePooledObjects();
    if (eng::SceneObject* p = pickupObject.get()) p->setActive(false);
}

void WeaponPickupHolder::FreePooledObjects() {
    eng::World* w = eng::World::current();
    if (!w) return;
    std::vector<kit::ImpactEffect*> impacts;
    w->findAll(impacts);
    kit::ObjectPool& pool = kit::ObjectPool::of(*w);
    for (kit::ImpactEffect* e : impacts) {
        eng::SceneObject* on = e->attachedTo();
        if (!on || !e->isActiveAndEnabled()) continue;
        // Takes in effects on the pickup itself and on its child objects, since a hit may land on
        // a model below it.
        if (on == &object() || on->transform().isChildOf(transform())) pool.release(e->object());
    }
    std::vector<WeaponProjectile*> stuck;
    // Gathered into a list first, as the loop takes the arrows out of the very hierarchy being
    // searched.
    object().getComponentsInChildren(stuck, true);
    for (WeaponProjectile* p : stuck) {
        eng::SceneObject& arrow = p->object();
        arrow.transform().setParent(nullptr);
        // Cut loose, the arrow goes back to moving under physics with a solid collider, so it can
        // drop and come to rest.
        if (auto* body = arrow.getComponent<eng::Rigidbody>()) body->setIsKinematic(false);
        if (auto* c = arrow.getComponent<eng::Collider>()) c->setIsTrigger(false);
        arrow.setTag(kUsableTag);
    }
}

eng::Sequence WeaponPickupHolder::DestroyWeapon(float waitTime) {
    eng::World& w = eng::World::require();
    startTime = static_cast<float>(w.clock().time());
    // startTime is a member read anew each frame, so starting this sequence again also restarts
    // the wait of one already running. A waitTime of 0 goes straight on to the removal.
    while (static_cast<float>(w.clock().time()) - startTime < waitTime)
        co_await eng::NextFrame();
    // Pooled effects and arrows have to leave before the destroy, or they would be lost with the
    // pickup's hierarchy.
    FreePooledObjects();
    w.destroy(&object());
}

} // namespace game
