/*
 * Spins an object at a steady rate by scaling each turn with the frame time.
 */
#include "game/shop/turntable.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

// Replaces the whole local rotation, including any tilt.
void Turntable::OnEnable() {
    transform().setLocalRotation(glm::angleAxis(glm::radians(startAngle), glm::vec3(0.f, 1.f, 0.f)));
}

void Turntable::Update() {
    transform().rotate(glm::vec3(0.f, degreesPerSecond * eng::clock().deltaTime(), 0.f));
}

} // namespace game
