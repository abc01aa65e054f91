/*
 * Casts a ray through the pointer each frame and moves Cursor when the name of the object it
 * strikes matches.
 */
#include "game/player/detect_button.h"

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics.h"
#include "engine/render/camera_component.h"
#include "engine/ui/canvas.h"
#include "game/player/pointer.h"

namespace game {

void DetectButton::Update() {
    const eng::Touch* pointer = primaryPointer(eng::InputModule::of(eng::World::require()));
    eng::Camera* camera = eng::Camera::main();
    // When one of the three is absent, Cursor keeps its last position.
    if (!pointer || !camera || !Cursor) return;
    const eng::Ray ray = camera->screenPointToRay(toScreenPoint(pointer->position));
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, hit)) return;
    eng::SceneObject* struck = hit.gameObject();
    // The match is case-sensitive and may sit anywhere in the name.
    if (struck && struck->name().find("Shoot") != std::string::npos)
        Cursor->transform().setPosition(ray.origin + glm::vec3(0.f, 0.f, 10.f));
}

} // namespace game
