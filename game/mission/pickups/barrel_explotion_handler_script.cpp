#include "game/mission/pickups/barrel_explotion_handler_script.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/mission/pickups/pickup_sound.h"

namespace game {

void BarrelExplotionHandlerScript::DoDamageExplodeBarrel() {
    health -= kDamagePerHit;
    ENG_LOG_DEBUG("Applying Barrel Damage!");
    // One blast per barrel: a shotgun's pellets landing together must not set off several.
    if (health > 0.f || exploded_) return;
    exploded_ = true;
    eng::World& w = eng::World::require();
    // Spawned in place, so its particles start at the barrel rather than at the origin.
    w.instantiate(explosion, transform().position(), glm::quat(1, 0, 0, 0));
    w.destroy(&object(), kRemoveDelay);
    if (isBarrel)
        if (eng::SceneObject* fire = barrelFire.get()) w.destroy(fire, kRemoveDelay);
    if (SoundHandlerScript* shs = pickup_sound::audioManager()) shs->AtSoloExplosion();
}

} // namespace game
