/*
 * Builds look rotations, limits look angles and keeps a cached route to the pause flag.
 */
#include "game/player/look_common.h"

#include <algorithm>

namespace game {

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) return glm::quat(1, 0, 0, 0);
    x = glm::normalize(x);
    // z and x are perpendicular unit vectors here, so y already has length 1.
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float clampLookAngle(float angle, float min, float max) {
    // At most one turn is removed. With limits of -70 and 70, 370 becomes 10, but 730 becomes 370
    // and ends at 70.
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

bool GamePauseProbe::paused(const eng::ObjectHandle& uim) {
    eng::Component* manager = manager_.get();
    // Another uim or an empty cached handle causes a new search; while no manager is found, each
    // call searches again.
    if (!manager || !(resolvedFor_ == uim)) {
        resolvedFor_ = uim;
        if (eng::SceneObject* o = uim.get())
            manager = peer_access::withField(*o, eng::Name("isGamePause"));
        else
            manager = peer_access::findFirst("UIManagerScript");
        manager_ = manager;
    }
    float flag = 0.f;
    return isGamePause_.read(manager, flag) && flag != 0.f;
}

} // namespace game
