/*
 * Plays a timed fall on the object's own local transform. Start captures the standing pose, and
 * Update blends away from it each frame until a one-time message ends the work.
 */
#include "game/player/death_camera_fall.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <algorithm>

namespace game {

void DeathCameraFall::Start() {
    startPosition_ = transform().localPosition();
    startAngles_ = transform().localEulerAngles();
    object().sendMessageUpwards(eng::Name("HideOtherUI"));
}

void DeathCameraFall::Update() {
    if (done_) return;
    elapsed_ += eng::World::require().clock().deltaTime();
    // A fallTime of zero or less goes straight to the end pose and avoids the division.
    const float t = fallTime > 0.f ? std::min(elapsed_ / fallTime, 1.f) : 1.f;
    // Falls faster and faster, like a body going down.
    const float eased = t * t;
    glm::vec3 p = startPosition_;
    p.y = startPosition_.y + (restHeight - startPosition_.y) * eased;
    transform().setLocalPosition(p);
    // Each frame is rebuilt from the captured start, so rounding doesn't add up. Halfway through
    // fallTime eased is 0.25, which with the defaults gives 18.75 degrees of roll and -5 of pitch.
    transform().setLocalEulerAngles(startAngles_ + glm::vec3(pitchAngle, 0.f, rollAngle) * eased);
    if (elapsed_ >= fallTime + holdTime) {
        done_ = true;
        object().sendMessageUpwards(eng::Name("TriggerMissionFailedScreen"));
    }
}

} // namespace game
