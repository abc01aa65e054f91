/*
 * Gives the backend scaled half extents and reports local bounds without scale.
 */
#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace eng {

void BoxCollider::setSize(glm::vec3 s) {
    size = s;
    shapeChanged();
}

bool BoxCollider::describeShape(ShapeDesc& out, glm::vec3 scale) const {
    // Only the size loses its sign: a mirrored scale still flips the center.
    out = ShapeDesc::box(glm::abs(size * scale) * 0.5f, center * scale);
    return true;
}

void BoxCollider::localBounds(glm::vec3& min, glm::vec3& max) const {
    min = center - glm::abs(size) * 0.5f;
    max = center + glm::abs(size) * 0.5f;
}

} // namespace eng
