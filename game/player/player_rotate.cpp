/*
 * Keeps a yaw angle relative to a rest rotation and eases the body towards the combined result.
 * Start captures the rest pose and sensitivities, so it must precede Update. The player controller
 * sets climbing and ladderforward, which make Update replace the rest pose instead of applying
 * yaw.
 */
#include "game/player/player_rotate.h"

#include "engine/core/world.h"
#include "engine/input/input_module.h"
#include "engine/store/store_module.h"
#include "game/shell/saved_data.h"

#include <algorithm>

namespace game {

void playerrotate::Start() {
    originalRotation = transform().localRotation();
    const float stored = eng::prefs().getFloat(keys::kSensitivity);
    normalSens = stored;
    aimSens = stored * 0.5f;
    eng::InputSystem& input = eng::InputModule::of(eng::World::require());
    lookAxis_ = input.axisId("Mouse X");
    aimButton_ = input.buttonId("Aim");
}

void playerrotate::Update() {
    if (gamePaused(UIM)) return;
    eng::World& world = eng::World::require();
    const eng::InputSystem& input = eng::InputModule::of(world);

    sensitivityX = input.buttonHeld(aimButton_) ? aimSens : normalSens;
    rotationX += input.axis(lookAxis_) * sensitivityX;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);

    if (climbing) {
        // Facing the ladder becomes the new rest pose, so the yaw carries on from there.
        ladderrotation = lookRotation(ladderforward);
        tRotation = ladderrotation;
        originalRotation = tRotation;
        rotationX = 0.f;
    } else {
        tRotation = originalRotation * glm::angleAxis(glm::radians(rotationX), glm::vec3(0, 1, 0));
    }
    // The share grows with frame time, and the cap at 1 makes a long frame land on the target
    // instead of passing it.
    const float t = std::min(kLookSmoothing * world.clock().deltaTime(), 1.f);
    transform().setLocalRotation(glm::slerp(transform().localRotation(), tRotation, t));
}

} // namespace game
