/*
 * Resolves whose carousel a pickup serves, then runs the shared contact steps around the give()
 * that derived pickups supply. Values set beforehand are kept; Start fills in just the empty ones.
 */
#include "game/mission/pickups/rig_pickup.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/player/weapons/weaponselector.h"

namespace game {

namespace {
const eng::Name kPlayerTag("Player");
constexpr const char* kPlayerName = "playerController";
} // namespace

void RigPickup::Start() {
    eng::World& w = eng::World::require();
    if (!player) player = w.find(kPlayerName);
    if (!player)
        if (weaponselector* s = w.findFirst<weaponselector>()) player = &s->object();
    if (!inventory && player) inventory = player->getComponent<weaponselector>();
}

void RigPickup::OnTriggerEnter(eng::Collider& other) {
    if (used_ || !other.compareTag(kPlayerTag)) return;
    weaponselector* carousel = inventory.get();
    // Leaving before used_ is set keeps the pickup available for a later contact when there is no
    // carousel.
    if (!carousel) return;
    // Marked before giving, so another contact before the object is gone gives nothing.
    used_ = true;
    give(*carousel);
    carousel->playSwithSound();
    eng::World::require().destroy(&object());
}

} // namespace game
