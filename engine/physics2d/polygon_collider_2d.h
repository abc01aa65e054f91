#pragma once

// A simple polygon through points (object space, either winding, concave allowed), moved by
// offset. Fewer than 3 distinct points or a self-crossing outline is refused with an error and
// the collider stays out of the world until setPoints gives a valid outline.

#include <vector>

#include "engine/physics2d/collider_2d.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void setPoints(std::vector<glm::vec2> value);

    ENG_COMPONENT(PolygonCollider2D, Collider2D, ENG_FIELDS(points))

protected:
    Shape2D makeShape(const physics2d_detail::ShapePlacement2D& placement) const override;
};

} // namespace eng
