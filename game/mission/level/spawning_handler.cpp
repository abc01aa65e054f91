/*
 * Follows the chain from the layout on this object to the selected level, its second child and
 * that child's first child, doing nothing where a link is null.
 */
#include "game/mission/level/spawning_handler.h"

#include "engine/core/scene_object.h"
#include "game/mission/level/level_placemenet_manager.h"

namespace game {

void SpawningHandler::OnEnable() {
    const LevelPlacemenetManager* layout = object().getComponent<LevelPlacemenetManager>();
    eng::SceneObject* level = layout ? layout->selectedLevel() : nullptr;
    eng::Transform* content = level ? level->transform().child(1) : nullptr;
    if (eng::Transform* first = content ? content->child(0) : nullptr) first->object().setActive(false);
}

} // namespace game
