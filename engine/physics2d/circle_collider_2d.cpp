/*
 * Supplies a circle collider's shape, placed and scaled with its object.
 */
#include "engine/physics2d/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::setRadius(float value) {
    radius = value;
    shapeChanged();
}

Shape2D CircleCollider2D::makeShape(const physics2d_detail::ShapePlacement2D& placement) const {
    // Signs are dropped before comparing, so scale (-2, 1) doubles the radius.
    float scale = std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    return CircleShape2D{radius * scale, placement.apply(offset)};
}

} // namespace eng
