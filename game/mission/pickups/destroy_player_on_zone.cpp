/*
 * Brings trigger and solid contacts together in touched, which checks the tag and deals the
 * damage, so both kinds of zone act alike.
 */
#include "game/mission/pickups/destroy_player_on_zone.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/mission/peer_lookup.h"
#include "game/player/player_controller.h"

namespace game {

namespace {
const eng::Name kDeathZone("DeathZone");
const eng::Name kHitPoints("hitPoints");
const eng::Name kApplyDamage("ApplyDamage");
} // namespace

void DestroyPlayerOnZone::OnTriggerEnter(eng::Collider& other) {
    touched(other.object());
}

void DestroyPlayerOnZone::OnCollisionEnter(const eng::Collision& c) {
    if (const eng::SceneObject* o = c.gameObject.get()) touched(*o);
}

void DestroyPlayerOnZone::touched(const eng::SceneObject& other) {
    if (!other.compareTag(kDeathZone)) return;
    eng::logInfo("Die");
    // A false result, as from a body without the field or the operation, passes the hit on to
    // playercontroller; a true one returns, so the damage is not dealt twice.
    if (peers::call(peers::withField(&object(), kHitPoints), kApplyDamage, kLethalDamage)) return;
    if (playercontroller* body = getComponent<playercontroller>()) body->Damage(kLethalDamage);
}

} // namespace game
