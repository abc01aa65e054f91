#include "game/mission/results/player_dance_manager_script.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/mission/peer_lookup.h"

namespace game {

namespace {

const char* const kTransitionType = "CameraSmoothTransitionScript";

} // namespace

void PlayerDanceManagerScript::Awake() {
    if (!viewHolder.empty()) {
        chosen_ = eng::random().range(0, static_cast<int>(viewHolder.size()));
        eng::SceneObject* view = viewHolder[static_cast<size_t>(chosen_)].get();
        eng::SceneObject* camera = cameraHandler.get();
        if (view && camera) {
            if (eng::Component* transition = peers::on(camera, kTransitionType)) {
                peers::call(transition, "SetView", eng::Value(view->handle()));
            } else {
                camera->transform().setPositionAndRotation(view->transform().position(),
                                                           view->transform().rotation());
            }
        }
    }
    if (camerarotate* look = playerCamScript.get()) look->setEnabled(false);
}

void PlayerDanceManagerScript::EndView() {
    if (eng::Component* transition = peers::on(cameraHandler.get(), kTransitionType))
        peers::call(transition, "EndView");
}

} // namespace game
