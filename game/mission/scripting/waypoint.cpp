/*
 * Switches off the object's render component when play starts, if it has one.
 */
#include "game/mission/scripting/waypoint.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_component.h"

namespace game {

void Waypoint::Start() {
    if (auto* renderer = getComponent<eng::RenderComponent>()) renderer->setEnabled(false);
}

} // namespace game
