#pragma once
// Aiming helpers shared by the fighter and its gun.

#include "engine/core/random.h"

#include <glm/vec3.hpp>

namespace kit {

// A direction drawn uniformly from the cone of half-angle `halfAngleDegrees` around `direction`
// (any length; the result is unit length). Two draws from `random`, none for a cone of 0.
glm::vec3 spreadDirection(glm::vec3 direction, float halfAngleDegrees, eng::Random& random);

// Yaw in degrees of a direction on the ground plane: 0 along +Z, 90 along +X.
float yawOf(glm::vec3 direction);

// Angle in degrees between two directions seen from above (their vertical parts ignored).
float flatAngleBetween(glm::vec3 a, glm::vec3 b);

} // namespace kit
