#pragma once
// What the two look components share: the angle clamp, the smoothing rate and the pause probe.

#include "engine/core/handle.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

// Seconds^-1 of the slerp towards the wanted look rotation (capped at one step per frame).
inline constexpr float kLookSmoothing = 12.5f;

// The rotation whose +Z points along forward with +Y as close to up as possible (identity for a
// zero or vertical forward).
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

// An angle below -360 gets 360 added, above 360 gets 360 subtracted, then it is clamped.
float clampLookAngle(float angle, float min, float max);

class UIManagerScript;

// The in-level UI manager's pause flag: the scene-configured manager when set, else the scene's
// single one. No manager reads as not paused.
bool gamePaused(const eng::Handle<UIManagerScript>& uim);

} // namespace game
