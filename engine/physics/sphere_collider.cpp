/*
 * Describes a sphere to the physics from its radius and centre, ignoring the radius's sign.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::setRadius(float r) {
    radius = r;
    shapeChanged();
}

bool SphereCollider::describeShape(ShapeDesc& out, glm::vec3 scale) const {
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5, while the centre scales per axis with its
    // sign.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    out = ShapeDesc::sphere(std::fabs(radius) * s, center * scale);
    return true;
}

void SphereCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    min = center - glm::vec3(std::fabs(radius));
    max = center + glm::vec3(std::fabs(radius));
}

} // namespace eng
