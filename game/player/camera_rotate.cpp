/*
 * Tilts the view up and down from the look input. Update adds input and sway to rotationY, clamps
 * it and eases the local rotation towards that angle. It relies on the sensitivities, input ids
 * and starting rotation that Start fills in.
 */
#include "game/player/camera_rotate.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

#include <algorithm>
#include <cmath>

namespace game {

void camerarotate::dorecoil(float) {}

void camerarotate::Start() {
    originalRotation = transform().localRotation();
    const float stored = eng::prefs().getFloat(keys::kSensitivity);
    normalSens = stored;
    // Aiming halves the sensitivity: a stored 4 gives 2.
    aimSens = stored * 0.5f;
    eng::InputSystem& input = eng::InputModule::of(eng::World::require());
    lookAxis_ = input.axisId("Mouse Y");
    aimButton_ = input.buttonId("Aim");
}

void camerarotate::Update() {
    // Input during a pause is dropped, so the view does not jump on resume.
    if (gamePaused(UIM)) return;
    eng::World& world = eng::World::require();
    const eng::InputSystem& input = eng::InputModule::of(world);

    const bool aiming = input.buttonHeld(aimButton_);
    sensitivityY = aiming ? aimSens : normalSens;
    idleSway = aiming ? 0.f : 0.01f;
    rotationY += input.axis(lookAxis_) * sensitivityY;
    // The sway goes in before the clamp: added after it, its running sum would carry the view
    // past the limit.
    rotationY += static_cast<float>(std::sin(world.clock().time())) * idleSway;
    rotationY = ClampAngle(rotationY, minimumY, maximumY);

    // A turn about the left axis: positive angles look up.
    tRotation = originalRotation * glm::angleAxis(glm::radians(rotationY), glm::vec3(-1, 0, 0));
    // The cap at 1 makes a long frame land on the target instead of overshooting it.
    const float t = std::min(kLookSmoothing * world.clock().deltaTime(), 1.f);
    const glm::quat eased = glm::slerp(transform().localRotation(), tRotation, t);
    const glm::vec3 current = transform().localEulerAngles();
    const float pitch = eng::Transform::toEuler(eased).x;
    // Only the pitch is replaced; yaw and roll keep their current values.
    transform().setLocalEulerAngles(glm::vec3(pitch, current.y, current.z));
}

} // namespace game
