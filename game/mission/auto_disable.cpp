#include "game/mission/auto_disable.h"

#include "engine/core/scene_object.h"

namespace game {

void AutoDisable::OnEnable() {
    // A pending hide from an earlier showing would cut this one short.
    cancelInvoke("DisAbleThis");
    invoke("DisAbleThis", duration);
}

void AutoDisable::DisAbleThis() {
    object().setActive(false);
}

} // namespace game
