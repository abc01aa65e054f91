/*
 * Describes a capsule to the backend along whichever local axis is chosen, and bounds it in
 * unscaled local space. The setters store a value and then call shapeChanged().
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace eng {

namespace {

// Any value outside 0 to 2 falls back to Y, so indexing a vector by the result stays in range.
int axisOf(int direction) {
    return direction >= 0 && direction <= 2 ? direction : 1;
}

} // namespace

void CapsuleCollider::setRadius(float r) {
    radius = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction = axis;
    shapeChanged();
}

bool CapsuleCollider::describeShape(ShapeDesc& out, glm::vec3 scale) const {
    const int axis = axisOf(direction);
    const glm::vec3 s = glm::abs(scale);
    // With direction 1 and scale (2, 3, 1), radius 0.5 becomes 1 and height 2 becomes 6.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    out = ShapeDesc::capsule(std::fabs(radius) * across, std::fabs(height) * s[axis], center * scale);
    // The backend's capsule runs along Y; turn it onto the chosen axis.
    constexpr float kQuarterTurn = 1.5707963f;
    if (axis == 0) out.rotation = glm::angleAxis(-kQuarterTurn, glm::vec3(0, 0, 1));
    if (axis == 2) out.rotation = glm::angleAxis(kQuarterTurn, glm::vec3(1, 0, 0));
    return true;
}

void CapsuleCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    const int axis = axisOf(direction);
    const float r = std::fabs(radius);
    glm::vec3 half(r);
    // The caps alone reach r, so height 0.6 with radius 0.5 still gives 0.5 here, not 0.3.
    half[axis] = std::max(std::fabs(height) * 0.5f, r);
    min = center - half;
    max = center + half;
}

} // namespace eng
