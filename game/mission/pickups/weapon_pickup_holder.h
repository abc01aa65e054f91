#pragma once
// A weapon lying in the level for the shooter kit's body: on activation one of its models is
// picked at random and shown. Touching it (a collider tagged "Player") draws the matching kit
// weapon and removes the pickup; the kit's "use" action on it (PickUpItem) applies the
// inventory rules: rounds for a weapon already owned (capped at its ceiling, or the full sound
// when nothing can be added), a drop or swap when the inventory is full, then the weapon.
//
// `weaponInGame_ID[model]` is the kit weapon of each model; the list acted on is `weaponList`
// or, when unset, the one found through the main camera (ShooterWeaponList).

#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "game/mission/pickups/shooter_weapon_list.h"
#include "game/shell/sound_handler_script.h"

#include <vector>

namespace game {

class WeaponPickupHolder : public eng::Component {
public:
    eng::ObjectHandle weaponObj; // the kit weapon of the model shown, found before the first frame
    eng::ObjectHandle myTransform;
    eng::ObjectHandle pickupObject; // hidden when the pickup is used
    std::vector<int> weaponInGame_ID;
    std::vector<eng::ObjectHandle> weaponObjects; // the models, one shown
    eng::Handle<ShooterWeaponList> weaponList;
    int weaponNumber = 0; // model shown
    int weaponToDrop = -1;
    bool removeOnUse = true;
    float removeTime = 0.f;
    float startTime = 0.f;
    Clip pickupSound, fullSound;
    eng::AssetRef<eng::Sprite> weaponPickupReticle;

    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void PickUpItem();
    void RemovePickup();
    // Hands impact decals on the pickup back to their pool and lets stuck projectiles fall.
    void FreePooledObjects();
    eng::Sequence DestroyWeapon(float waitTime);

    // The kit weapon number of the model shown.
    int kitWeapon() const;

    ENG_COMPONENT(WeaponPickupHolder, eng::Component,
                  ENG_FIELDS(weaponObj, myTransform, pickupObject, weaponInGame_ID, weaponObjects, weaponList,
                             weaponNumber, weaponToDrop, removeOnUse, removeTime, startTime, pickupSound,
                             fullSound, weaponPickupReticle),
                  ENG_OPS(PickUpItem, RemovePickup, FreePooledObjects, DestroyWeapon))

private:
    ShooterWeaponList* list();
    void showModel(int index);
    // Makes room for the new weapon in a full inventory by letting `held` go.
    void letGo(ShooterWeaponList& l, int held, int incoming);
};

} // namespace game
