/*
 * Checks each frame whether the forward ray rests on an enemy and, if so, messages the active
 * weapons. restsOnEnemy rules out a miss, a wrong tag, the setting being off, a missing health
 * owner and a friend, in that order. Nothing here paces the shots: "Fire" goes out on every such
 * frame.
 */
#include "game/player/auto_shoot.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/store/store_module.h"
#include "game/player/peer_access.h"
#include "game/shell/saved_data.h"
#include "kits/ai/ai_hit_box.h"

namespace game {

namespace {
const eng::Name kFlesh("Flesh");
const eng::Name kHitBox("HitBox");
const eng::Name kIsFriend("isFriend");
const eng::Name kFire("Fire");
} // namespace

bool AutoShoot::restsOnEnemy() const {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(transform().position(), transform().forward(), hit)) return false;
    eng::SceneObject* struck = hit.gameObject();
    if (!struck || !(struck->compareTag(kFlesh) || struck->compareTag(kHitBox))) return false;
    if (eng::prefs().getInt(keys::kIsAutoFire) != 1) return false;
    const kit::AIHitBox* volume = struck->getComponent<kit::AIHitBox>();
    const kit::AIHealth* owner = volume ? volume->health.get() : nullptr;
    if (!owner) return false;
    // The friend marker belongs to the mission code above this library: its type is looked up by
    // name once, not on every frame the crosshair rests on a fighter.
    static const eng::TypeInfo* const friendMarker = peer_access::typeNamed("FriendChecker");
    // If no such type is registered, nothing can be marked as a friend, so every owner counts as
    // an enemy.
    if (!friendMarker) return true;
    // The climb starts at the health's object and the nearest marker decides, whatever its parents
    // say.
    for (eng::SceneObject* o = &owner->object(); o; o = o->parent())
        if (eng::Component* marker = o->getComponent(*friendMarker))
            return !peer_access::readBool(*marker, kIsFriend);
    return true;
}

void AutoShoot::Update() {
    if (!weaponList || !restsOnEnemy()) return;
    for (eng::Transform* child : weaponList->transform().children()) {
        eng::SceneObject& weapon = child->object();
        if (weapon.activeInHierarchy()) weapon.sendMessage(kFire);
    }
}

} // namespace game
