/*
 * Each frame adds a step of movement and turn to the local transform, then sets the scale afresh
 * from the size kept in Awake, so rounding cannot build up in the pulse.
 */
#include "game/mission/scripting/move_and_rotate.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <cmath>
#include <numbers>

namespace game {

void MoveAndRotate::Awake() {
    baseScale_ = transform().localScale();
}

void MoveAndRotate::Update() {
    const float dt = eng::clock().realDeltaTime();
    eng::Transform& t = transform();
    if (velocity != glm::vec3(0.f)) t.setLocalPosition(t.localPosition() + velocity * dt);
    if (angularVelocity != glm::vec3(0.f)) t.rotate(angularVelocity * dt);
    if (pulse != 0.f) {
        // Wrapped to a fraction of one cycle, so the sine keeps its precision however long this
        // runs; a pulse of 0.1 at phase 0.25 gives 1.1 times the base scale.
        phase_ = std::fmod(phase_ + dt * pulseRate, 1.0);
        const float s = 1.f + pulse * static_cast<float>(std::sin(phase_ * 2.0 * std::numbers::pi));
        t.setLocalScale(baseScale_ * s);
    }
}

} // namespace game
