/*
 * Takes x and z from the player but keeps a fixed height, and stays put while there is no player.
 */
#include "game/mission/scripting/follow_player.h"

#include "engine/core/scene_object.h"

namespace game {

void follow_player::Update() {
    const eng::SceneObject* p = player.get();
    if (!p) return;
    const glm::vec3 at = p->transform().position();
    transform().setPosition({at.x + cameraDistance, cameraHeight, at.z});
}

} // namespace game
