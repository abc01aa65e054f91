/*
 * Spawns a timed copy at its own position and rotation on activation, and turns a switch-off of
 * the component into one of the object.
 */
#include "game/mission/scripting/disable_obj_on_disable_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void DisableObjOnDisableScript::OnEnable() {
    if (!isSound || audios.empty()) return;
    eng::World& world = eng::World::require();
    if (eng::SceneObject* copy = world.instantiate(audios, transform().position(), transform().rotation()))
        world.destroy(copy, duration);
}

void DisableObjOnDisableScript::OnDisable() {
    // An object whose own flag is already off needs no second call.
    if (object().activeSelf()) object().setActive(false);
}

} // namespace game
