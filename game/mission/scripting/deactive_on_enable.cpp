/*
 * Sums frame times since activation; the strict comparison keeps the object up while t exactly
 * equals the limit.
 */
#include "game/mission/scripting/deactive_on_enable.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void DeactiveOnEnable::OnEnable() {
    t = 0.f;
}

void DeactiveOnEnable::Update() {
    t += eng::clock().deltaTime();
    if (t > Timetodeactive) object().setActive(false);
}

} // namespace game
