#include "game/mission/scripting/maintain_rotation.h"

#include "engine/core/scene_object.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void MaintainRotation::Update() {
    glm::quat q = transform().rotation();
    q.x = 0.f;
    q.z = 0.f;
    const float length = glm::length(q);
    // Turned exactly upside down nothing of the yaw is left; upright is the best guess.
    transform().setRotation(length > 1e-6f ? q / length : glm::quat(1.f, 0.f, 0.f, 0.f));
}

} // namespace game
