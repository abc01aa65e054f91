/*
 * Gates the inherited fire() on barrel speed, which extraUpdate() ramps towards full speed or
 * zero.
 */
#include "game/player/weapons/minigun.h"

#include "engine/core/world.h"

#include <algorithm>

namespace game {

void minigun::fire() {
    if (!spunUp()) return;
    genericShooter::fire();
}

void minigun::extraUpdate() {
    const float dt = eng::clock().deltaTime();
    const float target = fireHeld() && canfire ? maxBarrelSpeed : 0.f;
    const float rate = maxBarrelSpeed / std::max(spinUpTime, 0.01f);
    // min and max stop the ramp at the target; with the defaults the speed changes by 1440 / 0.6 =
    // 2400 each second.
    barrelSpeed = barrelSpeed < target ? std::min(target, barrelSpeed + rate * dt)
                                       : std::max(target, barrelSpeed - rate * dt);
    if (eng::SceneObject* b = barrels.get(); b && barrelSpeed > 0.f)
        b->transform().rotate(glm::vec3(0.f, 0.f, barrelSpeed * dt));
}

} // namespace game
