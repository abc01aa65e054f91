#pragma once

// Internal: the x-y plane view of scene transforms that the 2D components share. A 2D body sits
// at its object's world position (x, y) and turns about Z; everything else of the pose is kept
// as it is.

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace eng::physics2d_detail {

struct Pose2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f; // rad, counter-clockwise about +Z
};

inline glm::vec2 rotate2D(glm::vec2 v, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The direction of the object's +X axis in the plane gives its turn about Z, whatever else the
// rotation holds.
inline Pose2D poseOf(const Transform& t) {
    const glm::mat4& m = t.localToWorld();
    return {glm::vec2(m[3]), std::atan2(m[0].y, m[0].x)};
}

inline glm::quat rotationAboutZ(float angle) {
    return glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
}

// Smallest turn from one angle to another, in (-pi, pi].
inline float angleDelta(float from, float to) {
    constexpr float kTwoPi = 6.28318530718f;
    float d = std::remainder(to - from, kTwoPi);
    return d <= -kTwoPi * 0.5f ? d + kTwoPi : d;
}

// Where a collider's object sits on its body: its pose in body space and its world scale.
// A shape point p in the collider's own space lands at position + rotate(p * scale, angle).
struct ShapePlacement2D {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    glm::vec2 scale{1.0f};

    glm::vec2 apply(glm::vec2 local) const { return position + rotate2D(local * scale, angle); }
    friend bool operator==(const ShapePlacement2D&, const ShapePlacement2D&) = default;
};

} // namespace eng::physics2d_detail
