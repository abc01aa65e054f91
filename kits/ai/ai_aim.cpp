/*
 * Computes randomly scattered directions and compares headings on the ground plane, with no state
 * besides the generator passed in.
 */
#include "kits/ai/ai_aim.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace kit {

glm::vec3 spreadDirection(glm::vec3 direction, float halfAngleDegrees, eng::Random& random) {
    const float length = glm::length(direction);
    // Too short to have a direction, so +Z stands in.
    if (length < 1e-6f) return glm::vec3(0, 0, 1);
    const glm::vec3 axis = direction / length;
    if (halfAngleDegrees <= 0.f) return axis;
    // Uniform over the cap: cos(theta) uniform between cos(half) and 1.
    const float cosMax = std::cos(glm::radians(std::min(halfAngleDegrees, 180.f)));
    const float cosTheta = random.range(cosMax, 1.f);
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = random.range(0.f, glm::two_pi<float>());
    // The helper must not be nearly parallel to axis, or the cross product would vanish and
    // normalize would divide by zero.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    return glm::normalize(axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta);
}

float yawOf(glm::vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float flatAngleBetween(glm::vec3 a, glm::vec3 b) {
    // Yaws of 170 and -170 differ by -340; adding 360 gives 20, the short way round.
    float d = yawOf(b) - yawOf(a);
    while (d > 180.f)
        d -= 360.f;
    while (d < -180.f)
        d += 360.f;
    return std::abs(d);
}

} // namespace kit
