/*
 * Switches the environment on before instantiating the holder; an empty reference skips its step,
 * and each enabling makes another copy.
 */
#include "game/mission/level/game_spwaner_script.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void GameSpwanerScript::OnEnable() {
    if (eng::SceneObject* env = Env.get()) env->setActive(true);
    if (!gameHolder.empty()) eng::World::require().instantiate(gameHolder);
}

} // namespace game
