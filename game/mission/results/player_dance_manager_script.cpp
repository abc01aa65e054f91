/*
 * Picks a random view for the dance camera and later passes on the request for its closing view.
 * The transition component is reached by type name and its field written through reflection, so
 * the names used here must match that component's own.
 */
#include "game/mission/results/player_dance_manager_script.h"

#include "engine/core/random.h"
#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/transform.h"
#include "game/mission/peer_lookup.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

const char* const kTransitionType = "CameraSmoothTransitionScript";

// Points an object reference field of a component reached by name at an object.
bool writeObjectField(eng::Component& c, eng::Name field, eng::SceneObject& value) {
    const eng::FieldAccess* f = c.type().findField(field);
    if (!f) return false;
    eng::ReadContext ctx("dance view");
    if (!f->read(c, eng::Json(value.path()), ctx)) return false;
    // The reference is resolved straight to the given object whatever path is asked for, so
    // another object with the same path cannot be picked instead.
    ctx.resolveDeferred([&value](std::string_view) { return &value; });
    return ctx.ok();
}

} // namespace

void PlayerDanceManagerScript::Awake() {
    if (!viewHolder.empty()) {
        chosen_ = eng::random().range(0, static_cast<int>(viewHolder.size()));
        eng::SceneObject* view = viewHolder[static_cast<size_t>(chosen_)].get();
        eng::SceneObject* camera = cameraHandler.get();
        if (view && camera) {
            eng::Component* transition = peers::on(camera, kTransitionType);
            // A missing component and a failed field write are handled alike: the camera is placed
            // directly.
            if (!transition || !writeObjectField(*transition, "selectedViewHolder", *view)) {
                // No glide: the camera starts at the view's first point (or the view itself).
                eng::Transform* first = view->transform().child(0);
                const eng::Transform& at = first ? *first : view->transform();
                camera->transform().setPositionAndRotation(at.position(), at.rotation());
            }
        }
    }
    // Runs even when there are no views, so the player loses the look in either case.
    if (camerarotate* look = playerCamScript.get()) look->setEnabled(false);
}

void PlayerDanceManagerScript::EndView() {
    if (eng::Component* transition = peers::on(cameraHandler.get(), kTransitionType))
        peers::call(transition, "EndView");
}

} // namespace game
