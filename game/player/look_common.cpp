#include "game/player/look_common.h"

#include "game/mission/ui_manager_script.h"

#include <algorithm>

namespace game {

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) return glm::quat(1, 0, 0, 0);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float clampLookAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

bool gamePaused(const eng::Handle<UIManagerScript>& uim) {
    const UIManagerScript* manager = uim ? uim.get() : UIManagerScript::Insatnce.get();
    return manager && manager->isGamePause;
}

} // namespace game
