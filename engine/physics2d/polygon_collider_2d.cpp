/*
 * Builds a polygon shape from the stored points, adding offset before placement scales and turns
 * them, and calls shapeChanged once new points are stored.
 */
#include "engine/physics2d/polygon_collider_2d.h"

namespace eng {

void PolygonCollider2D::setPoints(std::vector<glm::vec2> value) {
    points = std::move(value);
    shapeChanged();
}

Shape2D PolygonCollider2D::makeShape(const physics2d_detail::ShapePlacement2D& placement) const {
    PolygonShape2D shape;
    shape.points.reserve(points.size());
    for (glm::vec2 p : points)
        shape.points.push_back(placement.apply(p + offset));
    return shape;
}

} // namespace eng
